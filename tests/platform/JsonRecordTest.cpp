/*
 * Checks how records are written to JSON and read back through the single Members list that each
 * record declares. The sample types form a small save file: a polymorphic family of cells, items
 * that can only be built from an id, and containers of both. Documents are parsed first and then
 * read into a record, and a failure at either stage comes out of the read as an error text, with
 * the path of the member where a value did not fit. Further tests cover loose conversions, type
 * allow-lists, unknown members and date-times.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <vector>

#include "platform/JsonRecord.h"
#include "platform/Log.h"

namespace morvane::platform {
namespace {

// Stored as its number, so -1, 0 and 3 are what appears in the JSON.
enum class eKind : int { none = -1, coin = 0, sword = 3 };

// A small family shaped like the saved board cells.
struct Cell : json::Polymorphic {
    // Gives the class the name that JsonTypeName returns and that "$type" carries in front of the
    // comma.
    MORVANE_JSON_TYPE(Cell)
    eKind kind = eKind::none;
    int countOfReliquary = 0;
    // One list serves both directions: io is either the writer or the reader. The order of the
    // calls is the order of the members in the output.
    template <class Io> void Members(Io& io) {
        io("kind", kind);
        io("countOfReliquary", countOfReliquary);
    }
};

struct CoinCell : Cell {
    MORVANE_JSON_TYPE(CoinCell)
    int countOfReliquary = 0; // hides Cell::countOfReliquary
    float worth = 0;
    template <class Io> void Members(Io& io) {
        // Runs the base list without its countOfReliquary. Otherwise the name would occur twice,
        // once for the hidden base field and once for the field of this class. The base's kind
        // still goes through.
        io.except({"countOfReliquary"}, [&] { Cell::Members(io); });
        io("countOfReliquary", countOfReliquary);
        io("worth", worth);
    }
};

struct SwordCell : Cell {
    MORVANE_JSON_TYPE(SwordCell)
    int attack = 0;
    template <class Io> void Members(Io& io) {
        // The base members come first, so attack is written after kind and countOfReliquary.
        Cell::Members(io);
        io("attack", attack);
    }
};

// Known to the program but not allowed in cell positions.
struct SecretCell : Cell {
    // Has a type name and inherits the base's Members, but cellTypes does not list it.
    MORVANE_JSON_TYPE(SecretCell)
};

// A record made only from its id, like the item records.
struct Item {
    explicit Item(int id) : id(id) {}
    int id;
    int count = 0;
    // Takes the place of a default constructor, which Item lacks. It looks up the id ahead of the
    // other members, and Members then fills in the rest, such as count. Each failure records a
    // message and returns null, and that message becomes the error of the whole read.
    static std::shared_ptr<Item> JsonConstruct(json::Reader& r) {
        int id = 0;
        if (!r.get("id", id)) {
            r.fail("an item needs an id");
            return nullptr;
        }
        // Ids from 1 to 100 exist. An id of 7 makes an item, while 500 fails with "no item with id
        // 500".
        if (id <= 0 || id > 100) {
            r.fail("no item with id " + std::to_string(id));
            return nullptr;
        }
        return std::make_shared<Item>(id);
    }
    template <class Io> void Members(Io& io) {
        io("id", id);
        io("count", count);
    }
};

// Most defaults differ from zero or empty, so a member that was absent can be told from one that
// was read as null.
struct Hero {
    int level = 1;
    int64_t playTime = 0;
    double exactness = 0;
    bool alive = true;
    std::string name = "hero";
    template <class Io> void Members(Io& io) {
        io("level", level);
        io("playTime", playTime);
        io("exactness", exactness);
        io("alive", alive);
        io("name", name);
    }
};

const json::TypeSet<Cell>& cellTypes() {
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid. Cell itself is not listed, because the declared type is accepted anyway.
    static const auto types = json::TypeSet<Cell>::of<CoinCell, SwordCell>();
    return types;
}

struct Save {
    int version = 0;
    float gold = 0;
    Hero hero;
    std::vector<std::vector<std::shared_ptr<Cell>>> board;
    std::shared_ptr<Cell> waiting;
    std::array<std::shared_ptr<Item>, 4> slots;
    std::map<std::string, bool> tutorial;
    std::vector<int> list;
    template <class Io> void Members(Io& io) {
        io("version", version);
        io("gold", gold);
        io("hero", hero);
        // The allow-list is passed down through both vectors to the pointers inside them.
        io("board", board, cellTypes());
        io("waiting", waiting, cellTypes());
        // The array has a fixed length of 4. A document may give fewer entries, as the shorter
        // slots arrays in the tests below do.
        io("slots", slots);
        io("tutorial", tutorial);
        io("list", list);
    }
};

Save sampleSave() {
    Save s;
    s.version = 3;
    // Computed in float, so the result is not exactly 3.6 and is written as 3.6000001.
    s.gold = 3 * 1.2f;
    s.hero.playTime = 12345678901;
    s.hero.name = "용사";
    auto coin = std::make_shared<CoinCell>();
    coin->kind = eKind::coin;
    coin->countOfReliquary = 2;
    coin->Cell::countOfReliquary = 9; // not saved
    coin->worth = 14;
    auto plain = std::make_shared<Cell>();
    auto sword = std::make_shared<SwordCell>();
    sword->kind = eKind::sword;
    sword->attack = 5;
    // Holds a derived cell, a plain cell and a null, so one board covers each way a pointer can be
    // written.
    s.board = {{coin, plain}, {sword, nullptr}};
    s.slots[0] = std::make_shared<Item>(7);
    s.slots[2] = std::make_shared<Item>(8);
    s.slots[2]->count = 2;
    s.tutorial = {{"tutorial_a", true}, {"tutorial_b", false}};
    s.list = {1, 2};
    return s;
}

TEST(JsonRecord, WritesMembersInListOrderWithTypeOnlyWhereKindsDiffer) {
    // The plain cell carries no "$type", because its class is the declared one; the coin and the
    // sword need it to be rebuilt. Whole floats keep a fraction, so 14 becomes 14.0, and empty
    // pointers are written as null.
    EXPECT_EQ(
        json::write(sampleSave()),
        "{\"version\":3,\"gold\":3.6000001,"
        "\"hero\":{\"level\":1,\"playTime\":12345678901,\"exactness\":0.0,\"alive\":true,\"name\":\"용사\"},"
        "\"board\":[[{\"$type\":\"CoinCell, Morvane\",\"kind\":0,\"countOfReliquary\":2,\"worth\":14.0},"
        "{\"kind\":-1,\"countOfReliquary\":0}],"
        "[{\"$type\":\"SwordCell, Morvane\",\"kind\":3,\"countOfReliquary\":0,\"attack\":5},null]],"
        "\"waiting\":null,"
        "\"slots\":[{\"id\":7,\"count\":0},null,{\"id\":8,\"count\":2},null],"
        "\"tutorial\":{\"tutorial_a\":true,\"tutorial_b\":false},\"list\":[1,2]}");
}

TEST(JsonRecord, RoundTripKeepsDynamicTypesAndHiddenMembersApart) {
    std::string text = json::write(sampleSave(), json::Indented);
    auto r = json::read<Save>(json::parse(text));
    ASSERT_TRUE(r.hasValue()) << r.error();
    const Save& s = r.value();
    EXPECT_EQ(s.gold, 3 * 1.2f);
    EXPECT_EQ(s.hero.playTime, 12345678901);
    EXPECT_EQ(s.hero.name, "용사");
    ASSERT_EQ(s.board.size(), 2u);
    auto coin = std::dynamic_pointer_cast<CoinCell>(s.board[0][0]);
    // Fails here if the cell came back as another class, before the pointer is used.
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->countOfReliquary, 2);
    // The sample had 9 here. The base field is never written, so it comes back as its default and
    // not as the coin's 2.
    EXPECT_EQ(coin->Cell::countOfReliquary, 0);
    EXPECT_EQ(coin->worth, 14.0f);
    EXPECT_EQ(s.board[0][1]->JsonTypeName(), "Cell");
    EXPECT_EQ(std::dynamic_pointer_cast<SwordCell>(s.board[1][0])->attack, 5);
    EXPECT_EQ(s.board[1][1], nullptr);
    EXPECT_EQ(s.slots[0]->id, 7);
    EXPECT_EQ(s.slots[1], nullptr);
    EXPECT_EQ(s.slots[2]->count, 2);
    EXPECT_EQ(s.tutorial.at("tutorial_a"), true);
    // Writing the result again must give the same text, which also covers the members not compared
    // one by one above.
    EXPECT_EQ(json::write(s, json::Indented), text);
}

TEST(JsonRecord, TypeNamesOutsideTheAllowListFailTheRead) {
    struct Case {
        const char* name;
        const char* doc;
        const char* errorFragment; // nullptr: reads
    };
    // Only the part in front of the comma decides: "Cell, Other" reads although the second part
    // differs. A name that is known to the program but not listed fails just like an unknown one,
    // and the error path counts from zero, as in board[0][1].
    const Case cases[] = {
        {"listed", "{\"waiting\":{\"$type\":\"SwordCell, Morvane\",\"attack\":2}}", nullptr},
        {"declared type by name", "{\"waiting\":{\"$type\":\"Cell, Other\"}}", nullptr},
        {"known but not listed", "{\"waiting\":{\"$type\":\"SecretCell, Morvane\"}}", "SecretCell"},
        {"unknown", "{\"board\":[[null,{\"$type\":\"System.Diagnostics.Process, System\"}]]}",
         "board[0][1]: unknown type \"System.Diagnostics.Process\""},
        {"type not a text", "{\"waiting\":{\"$type\":5}}", "$type"},
        {"item not in the table", "{\"slots\":[null,{\"id\":500}]}", "slots[1]: no item with id 500"},
        {"item without id", "{\"slots\":[{\"count\":1}]}", "an item needs an id"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = json::read<Save>(json::parse(c.doc));
        if (!c.errorFragment) {
            EXPECT_TRUE(r.hasValue()) << r.error();
        } else {
            ASSERT_TRUE(r.isError());
            EXPECT_NE(r.error().find(c.errorFragment), std::string::npos) << r.error();
        }
    }
    // The loop only checks that this document reads, so it is read once more to see that the
    // object really is a SwordCell.
    auto listed = json::read<Save>(json::parse(cases[0].doc));
    EXPECT_EQ(std::dynamic_pointer_cast<SwordCell>(listed->waiting)->attack, 2);
}

TEST(JsonRecord, ReadingRulesForLooseValues) {
    Log::StartCapture();
    struct Case {
        const char* name;
        const char* doc;
        int level;
        int64_t playTime;
        bool alive;
        const char* heroName;
        bool warns;
    };
    // Null is not the same as absent. An absent level keeps its default of 1, while a null level
    // becomes 0 with a warning; a null text becomes empty without one. Text is trimmed before it
    // is converted, so " -12 " gives -12, and a number read into a text keeps its spelling, as in
    // 1.50.
    const Case cases[] = {
        {"absent keeps defaults, unknown ignored", "{\"other\":[1]}", 1, 0, true, "hero", false},
        {"integral real into int", "{\"level\":7.0,\"playTime\":1e3}", 7, 1000, true, "hero", false},
        {"decimal text into int", "{\"level\":\" -12 \"}", -12, 0, true, "hero", false},
        {"number into text keeps its JSON text", "{\"name\":1.50}", 1, 0, true, "1.50", false},
        {"integer into text", "{\"name\":42}", 1, 0, true, "42", false},
        {"null into value fields", "{\"level\":null,\"alive\":null}", 0, 0, false, "hero", true},
        {"null into text", "{\"name\":null}", 1, 0, true, "", false},
        {"repeated member keeps the last", "{\"level\":2,\"level\":5}", 5, 0, true, "hero", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the messages of the previous case, so a warning is counted only for the document
        // that caused it.
        Log::ClearCaptured();
        auto r = json::read<Hero>(json::parse(c.doc));
        ASSERT_TRUE(r.hasValue()) << r.error();
        EXPECT_EQ(r->level, c.level);
        EXPECT_EQ(r->playTime, c.playTime);
        EXPECT_EQ(r->alive, c.alive);
        EXPECT_EQ(r->name, c.heroName);
        EXPECT_EQ(Log::CapturedContains(LogLevel::Warning, "null read into a value field"), c.warns);
    }
    Log::StopCapture();
}

TEST(JsonRecord, MismatchedValuesFailWithThePath) {
    // Each fragment is searched for within the error, so it need not be the whole message.
    // 4294967296 is 2 to the power of 32 and does not fit an int, and 1e300 is far above the
    // largest float. Both are refused, neither wrapped nor turned into infinity.
    const char* cases[][2] = {
        {"{\"hero\":{\"level\":1.5}}", "hero.level: expected an integer, got 1.5"},
        {"{\"hero\":{\"level\":\"1,000\"}}", "hero.level: expected an integer"},
        {"{\"hero\":{\"level\":4294967296}}", "hero.level: the integer 4294967296 is out of range"},
        {"{\"hero\":{\"name\":[1]}}", "hero.name: expected a text"},
        {"{\"list\":{\"a\":1}}", "list: expected an array"},
        {"{\"gold\":1e300}", "gold: the number 1e300 is out of range"},
        {"{\"hero\":[]}", "hero: expected an object"},
        {"{\"version\":", "syntax error"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c[0]);
        // The parse result goes straight into the read, which is how the cut-off document in the
        // last case still ends as an error of the read.
        auto r = json::read<Save>(json::parse(c[0]));
        ASSERT_TRUE(r.isError());
        EXPECT_NE(r.error().find(c[1]), std::string::npos) << r.error();
    }
    // Empty text counts as null, unlike a document that breaks off, which is a syntax error.
    EXPECT_TRUE(json::read<Save>(json::parse("")).isNull());
}

TEST(JsonRecord, EnumsAndEmbeddedDocuments) {
    // An enum follows the rules for integers, so decimal text is accepted too.
    auto r = json::read<Cell>(json::parse("{\"kind\":\"3\"}"));
    EXPECT_EQ(r->kind, eKind::sword);
    r = json::read<Cell>(json::parse("{\"kind\":17}"));
    EXPECT_EQ(int(r->kind), 17); // undeclared numbers are kept
    EXPECT_TRUE(json::read<Cell>(json::parse("{\"kind\":\"sword\"}")).isError()); // no name table here
    // readText parses and reads in one call, for JSON that is itself held in a text.
    auto list = json::readText<std::vector<int>>("[3, 1, 2]");
    ASSERT_TRUE(list.hasValue());
    EXPECT_EQ(list.value(), (std::vector<int>{3, 1, 2}));
    EXPECT_TRUE(json::readText<std::vector<int>>("[3,").isError());
}

struct Flags {
    // A vector of pairs is written as an object, like a map, but keeps its own order. A std::map
    // would put a_second before z_first.
    std::vector<std::pair<std::string, bool>> tutorial;
    template <class Io> void Members(Io& io) { io("tutorial", tutorial); }
};

TEST(JsonRecord, OrderedMapsKeepInsertionOrder) {
    Flags f;
    f.tutorial = {{"z_first", true}, {"a_second", false}};
    EXPECT_EQ(json::write(f), "{\"tutorial\":{\"z_first\":true,\"a_second\":false}}");
    auto r = json::read<Flags>(json::parse(json::write(f)));
    ASSERT_TRUE(r.hasValue());
    EXPECT_EQ(r->tutorial, f.tutorial);
}

TEST(JsonRecord, FloatsReadToTheNearestFloat) {
    // Rounding through double would give the float below.
    auto r = json::read<Save>(json::parse("{\"gold\":1.00000005960464477550}"));
    ASSERT_TRUE(r.hasValue());
    // The text lies just above the midpoint between 1 and the next float. A double would round it
    // to the midpoint itself, and the tie would then go to the even neighbour, 1.0. Read directly,
    // it goes up to this value.
    EXPECT_EQ(r->gold, 1.00000011920928955078125f);
}

struct RankEntry {
    std::string nickName;
    int score = 0;
    template <class Io> void Members(Io& io) {
        io("nickName", nickName);
        io("score", score);
    }
};

TEST(JsonRecord, CaseInsensitiveNamesOnRequest) {
    const char* doc = "{\"NickName\":\"kim\",\"SCORE\":10}";
    auto strict = json::read<RankEntry>(json::parse(doc));
    // The read itself succeeds. Names that differ in case are merely unknown, so the field keeps
    // its empty default.
    EXPECT_EQ(strict->nickName, "");
    auto loose = json::read<RankEntry>(json::parse(doc), json::Options{.ignoreCase = true});
    EXPECT_EQ(loose->nickName, "kim");
    EXPECT_EQ(loose->score, 10);
}

TEST(JsonRecord, UnknownMembersAreCollectedWithTheirPath) {
    // Known everywhere: the written sample itself, "$type" included, and the hidden base member.
    std::vector<std::string> unknown;
    // The vector is filled through a pointer, so it has to outlive the read.
    ASSERT_TRUE(
        json::read<Save>(json::parse(json::write(sampleSave())), json::Options{.unknownMembers = &unknown}));
    EXPECT_TRUE(unknown.empty()) << unknown.front();

    const char* doc = R"({"version": 1, "colour": "red", "hero": {"level": 2, "mana": 3},
        "board": [[{"$type": "CoinCell, Morvane", "worth": 1, "shine": 2}]],
        "slots": [{"id": 7, "count": 1, "rust": true}], "tutorial": {"any_key": true}})";
    // Emptied before each further read, so every expected list belongs to one document only.
    unknown.clear();
    ASSERT_TRUE(json::read<Save>(json::parse(doc), json::Options{.unknownMembers = &unknown}));
    // Nested objects report their unknown members while they are being read, and the root reports
    // its own after that. This is why colour comes last although it stands near the beginning of
    // the document. The keys of tutorial are data, so any_key is not reported.
    EXPECT_EQ(unknown,
              (std::vector<std::string>{"hero.mana", "board[0][0].shine", "slots[0].rust", "colour"}));

    unknown.clear();
    auto loose = json::read<RankEntry>(json::parse(R"({"NickName": "kim", "Rank": 1})"),
                                       json::Options{.ignoreCase = true, .unknownMembers = &unknown});
    ASSERT_TRUE(loose);
    // With case ignored NickName matches a field, which leaves only Rank.
    EXPECT_EQ(unknown, (std::vector<std::string>{"Rank"}));
}

TEST(JsonRecord, RootPointerWithAnAllowList) {
    json::Result doc = json::parse("{\"$type\":\"SwordCell, Morvane\",\"attack\":4}");
    // A root has no Members call to supply the allow-list, so it is given to the read directly.
    auto r = json::read<std::shared_ptr<Cell>>(doc.value(), cellTypes());
    ASSERT_TRUE(r.hasValue()) << r.error();
    EXPECT_EQ(std::dynamic_pointer_cast<SwordCell>(r.value())->attack, 4);
    // The same document fails without the list, since the only name then accepted is that of Cell.
    EXPECT_TRUE(json::read<std::shared_ptr<Cell>>(doc.value()).isError()); // no list: declared type only
}

// A record read by value cannot turn into another class, so its "$type" has to name that very
// class. Even a sibling from the same family is an error.
TEST(JsonRecord, RootRecordOfAPolymorphicFamilyChecksItsOwnName) {
    EXPECT_TRUE(json::read<SwordCell>(json::parse("{\"$type\":\"SwordCell, Morvane\"}")).hasValue());
    auto r = json::read<SwordCell>(json::parse("{\"$type\":\"CoinCell, Morvane\"}"));
    ASSERT_TRUE(r.isError());
    EXPECT_NE(r.error().find("CoinCell"), std::string::npos);
}

} // namespace
} // namespace morvane::platform

#include "platform/JsonDateTime.h"

namespace morvane::platform {
namespace {

struct Upload {
    DateTime at;
    template <class Io> void Members(Io& io) { io("at", at); }
};

TEST(JsonRecord, DateTimesAsUtcIsoText) {
    Upload u;
    u.at = DateTime(2024, 3, 5, 12, 0, 0, 250, DateTimeKind::Utc);
    // The 250 milliseconds are written as .25, without the trailing zero. The default value below
    // has no fraction at all.
    EXPECT_EQ(json::write(u), "{\"at\":\"2024-03-05T12:00:00.25Z\"}");
    EXPECT_EQ(json::write(Upload{}), "{\"at\":\"0001-01-01T00:00:00Z\"}");
    // A space may stand in place of the T, and the offset is applied: 13:00 at +01:00 is 12:00 in
    // UTC.
    auto r = json::read<Upload>(json::parse("{\"at\":\"2024-03-05 13:00:00+01:00\"}"));
    ASSERT_TRUE(r.hasValue()) << r.error();
    EXPECT_EQ(r->at, DateTime(2024, 3, 5, 12, 0, 0, 0, DateTimeKind::Utc));
    auto bad = json::read<Upload>(json::parse("{\"at\":\"yesterday\"}"));
    ASSERT_TRUE(bad.isError());
    // A text that is no date-time fails with the member's path, like other mismatched values.
    EXPECT_NE(bad.error().find("at: expected a date-time"), std::string::npos) << bad.error();
}

} // namespace
} // namespace morvane::platform
