#pragma once
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace morvane {

// A lookup by an id that a table does not hold. The ids passed from code come from the
// tables and the enumerations, so this is a fault to be seen, not a value to be handled.
class DataKeyNotFound : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

// The rows of one data table keyed by id, enumerated in the order of the resource file.
// Rows are shared: a reader that keeps a row keeps it alive across a reload of the table.
template <class Key, class Row> class DataTable {
public:
    using RowPtr = std::shared_ptr<const Row>;

    DataTable() = default;
    explicit DataTable(std::string name) : name_(std::move(name)) {}

    // Appends a row; a row whose id is already present replaces the earlier one in its place.
    // Answers false in that case.
    bool Add(Row row) {
        Key id = row.id;
        auto shared = std::make_shared<const Row>(std::move(row));
        auto [it, inserted] = index_.emplace(id, rows_.size());
        if (!inserted) {
            rows_[it->second] = std::move(shared);
            return false;
        }
        rows_.push_back(std::move(shared));
        return true;
    }

    // The row with that id; throws DataKeyNotFound when there is none. Rows come out shared,
    // so a holder keeps its row alive across a reload of the table.
    RowPtr operator[](const Key& id) const { return Get(id); }
    RowPtr Get(const Key& id) const {
        auto it = index_.find(id);
        if (it == index_.end())
            throw DataKeyNotFound(missingKeyMessage(id));
        return rows_[it->second];
    }
    // For ids read from files: none when the table lacks the id.
    RowPtr TryGet(const Key& id) const {
        auto it = index_.find(id);
        return it == index_.end() ? nullptr : rows_[it->second];
    }
    bool ContainsKey(const Key& id) const { return index_.count(id) != 0; }

    // Tables keyed by a class, race, enemy or flask number also take its enumeration.
    template <class E>
    requires std::is_enum_v<E> && std::is_integral_v<Key> RowPtr operator[](E id) const {
        return Get(static_cast<Key>(id));
    }
    template <class E>
    requires std::is_enum_v<E> && std::is_integral_v<Key> RowPtr TryGet(E id)
    const { return TryGet(static_cast<Key>(id)); }
    template <class E>
    requires std::is_enum_v<E> && std::is_integral_v<Key>
    bool ContainsKey(E id) const { return ContainsKey(static_cast<Key>(id)); }

    size_t Count() const { return rows_.size(); }
    size_t size() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }
    const std::string& Name() const { return name_; }

    // File order. The references last until the table is next loaded; keep a row with Get.
    class const_iterator {
    public:
        using inner = typename std::vector<RowPtr>::const_iterator;
        explicit const_iterator(inner it) : it_(it) {}
        const Row& operator*() const { return **it_; }
        const Row* operator->() const { return it_->get(); }
        const_iterator& operator++() {
            ++it_;
            return *this;
        }
        bool operator==(const const_iterator& o) const { return it_ == o.it_; }
        bool operator!=(const const_iterator& o) const { return it_ != o.it_; }

    private:
        inner it_;
    };
    const_iterator begin() const { return const_iterator(rows_.begin()); }
    const_iterator end() const { return const_iterator(rows_.end()); }
    RowPtr At(size_t index) const { return rows_.at(index); }

private:
    static std::string keyText(const Key& id) {
        if constexpr (std::is_same_v<Key, std::string>)
            return id;
        else
            return std::to_string(id);
    }
    std::string missingKeyMessage(const Key& id) const {
        return "The given key '" + keyText(id) + "' was not present in the dictionary" +
               (name_.empty() ? std::string() : " " + name_) + ".";
    }

    std::string name_;
    std::vector<RowPtr> rows_;
    std::unordered_map<Key, size_t> index_;
};

} // namespace morvane
