#pragma once
#include <string>

#include "foundation/core/BlockEnums.h"
#include "platform/Component.h"
#include "platform/Handle.h"

namespace morvane::platform {
class Button;
class Image;
class Label;
class Object;
} // namespace morvane::platform

namespace morvane {

// The topics of the ordinary blocks' page, in page order; their names build the text keys
// ("block_guide_tropy", "block_guide_desc_tropy").
inline constexpr int kBlockGuideTopics = 28;
std::string BlockGuideTopicName(eBlockGuideDefaultBlockType type);

// One entry of the block guide: its button (on the entry) and its name label (among its
// children), found when it wakes.
class UIBlockGuideCellView : public platform::Component {
public:
    eBlockGuideDefaultBlockType BlockType = eBlockGuideDefaultBlockType::potion;
    platform::Handle<platform::Button> btn;
    platform::Handle<platform::Label> nameText;

    void Awake() override;
    void Init(const std::string& key);

protected:
    void BindParts();

public:
    static UIBlockGuideCellView& Create(platform::Object& parent, const std::string& name);
};

// An entry of a special enemy, with its picture.
class UISpecialEnemyBlockGuideCellView : public UIBlockGuideCellView {
public:
    platform::Handle<platform::Image> image;

    void Init(int id);

    static UISpecialEnemyBlockGuideCellView& Create(platform::Object& parent);
};

} // namespace morvane
