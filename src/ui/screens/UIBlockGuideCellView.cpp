/*
 * Makes the entries of the block guide and fills them with localized names, and for special
 * enemies with a picture. Create builds the button and label first and adds the cell component
 * last, so that the cell can find its parts among objects that already exist. BindParts does that
 * search; it runs on waking, and the special enemy's Init also calls it itself.
 */
#include "ui/screens/UIBlockGuideCellView.h"

#include "foundation/data/DataManager.h"
#include "platform/Object.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/Selectable.h"
#include "ui/popups/PopupWidgets.h"
#include "ui/screens/ScreenKit.h"

namespace morvane {

std::string BlockGuideTopicName(eBlockGuideDefaultBlockType type) {
    return EnumToString(type);
}

void UIBlockGuideCellView::Awake() {
    BindParts();
}

// Waking late (an entry made on the hidden page wakes when the page shows) keeps what Init bound.
void UIBlockGuideCellView::BindParts() {
    // Only empty handles are searched for, so calling this again is harmless and keeps a button
    // that was bound elsewhere.
    if (!btn)
        btn = object().component<platform::Button>();
    if (!nameText)
        nameText = object().componentInChildren<platform::Label>(true);
}

void UIBlockGuideCellView::Init(const std::string& key) {
    SetText(nameText, Localized(key));
}

void UISpecialEnemyBlockGuideCellView::Init(int id) {
    // An entry made on the hidden page has not woken yet.
    BindParts();
    auto row = DataManager::Instance().TryGetSpecialEnemyData(id);
    // An id without a row passes an empty name, which hides the picture. The name's text key is
    // built from the id alone: 7 gives "special_enemy_name_7".
    ShowIcon(image, "special_enemy", row ? row->sprite_name : std::string());
    SetText(nameText, Localized("special_enemy_name_" + std::to_string(id)));
    // Create puts this entry's button on a child and not on the entry itself, so the first search
    // finds none there and the second looks through the children.
    btn = object().component<platform::Button>();
    if (!btn)
        btn = object().componentInChildren<platform::Button>(true);
}

UIBlockGuideCellView& UIBlockGuideCellView::Create(platform::Object& parent, const std::string& name) {
    platform::Button& button = kit::Button(name, parent, {0, 0}, {320, 110}, "btn_entry");
    platform::Label& label =
        kit::Text("NameText", button.object(), {0, 0}, {300, 100}, 32, platform::HorizontalAlign::Center);
    label.setWordWrap(true);
    return button.object().addComponent<UIBlockGuideCellView>();
}

UISpecialEnemyBlockGuideCellView& UISpecialEnemyBlockGuideCellView::Create(platform::Object& parent) {
    platform::Object& entry = kit::Box("UISpecialEnemyBlockGuideCellView", parent, {0, 0}, {320, 200});
    platform::Button& button = kit::Button("Btn", entry, {0, 0}, {320, 200}, "btn_entry");
    platform::Image& picture = kit::Picture("Image", button.object(), {0, 30}, {110, 110});
    kit::Text("NameText", button.object(), {0, -65}, {300, 60}, 30);
    auto& cell = entry.addComponent<UISpecialEnemyBlockGuideCellView>();
    cell.image = picture.handle<platform::Image>();
    return cell;
}

} // namespace morvane
