#include "game/TutorialBubble.h"

#include <utility>

#include "foundation/game/GameManager.h"
#include "game/PlayerManager.h"
#include "platform/Input.h"
#include "platform/Object.h"
#include "platform/Runtime.h"
#include "platform/render/SpriteRenderer.h"

namespace morvane {
namespace {

// How far from its point the text sits, on the side the bubble opens to.
constexpr float kTextOffset = 0.6f;

bool anyPopupOpen() {
    return GameManager::Instance().AnyPopupOpened();
}

} // namespace

void TutorialBubble::Awake() {
    platform::Object& label = platform::Object::Create("Text", &object());
    text = label.addComponent<platform::TextMesh>().handle<platform::TextMesh>();
    label.setActive(false);
}

void TutorialBubble::Init(platform::Handle<platform::Canvas> uiCanvas,
                          platform::Handle<platform::Camera> uiCamera) {
    canvas = std::move(uiCanvas);
    camera = std::move(uiCamera);
}

void TutorialBubble::Show(const platform::Vector3& worldPosition, eMoveType direction, eTextSort sort,
                          const std::string& shownMessage, std::function<void()> next) {
    message = shownMessage;
    moveType = direction;
    textSort = sort;
    nextAction = std::move(next);
    fitted = false;
    // A press already down belongs to what came before: only a fresh press closes this one.
    pressed = false;
    shown = true;
    ++shows;
    with(text, [this](platform::TextMesh& label) { label.setText(message); });
    Reposition(worldPosition);
    ShowText(true);
}

void TutorialBubble::Fit() {
    if (!shown)
        return;
    with(text, [this](platform::TextMesh& label) {
        using platform::HorizontalAlign;
        const HorizontalAlign align = textSort == eTextSort::Left     ? HorizontalAlign::Left
                                      : textSort == eTextSort::Center ? HorizontalAlign::Center
                                                                      : HorizontalAlign::Right;
        label.setAlignment(align, moveType == eMoveType::Up ? platform::VerticalAlign::Bottom
                                                            : platform::VerticalAlign::Top);
    });
    fitted = true;
}

void TutorialBubble::UpdateHole(float width, float height) {
    hole = {width, height};
}

void TutorialBubble::Reposition(const platform::Vector3& worldPosition) {
    position = worldPosition;
    const float side = moveType == eMoveType::Up ? kTextOffset : -kTextOffset;
    with(text, [&](platform::TextMesh& label) {
        label.transform().setPosition(worldPosition + platform::Vector3(0.0f, side, 0.0f));
    });
}

void TutorialBubble::ShowText(bool visible) {
    with(text, [visible](platform::TextMesh& label) { label.object().setActive(visible); });
}

void TutorialBubble::Hide() {
    shown = false;
    pressed = false;
    nextAction = nullptr;
    ShowText(false);
    // A choice popup keeps the time it stopped until it closes itself.
    platform::Runtime& runtime = platform::Runtime::Instance();
    if (runtime.timeScale() == 0.0f && !anyPopupOpen())
        runtime.setTimeScale(GameManager::timeScale);
}

void TutorialBubble::Close() {
    if (!shown)
        return;
    pressed = false;
    if (std::function<void()> next = std::exchange(nextAction, nullptr)) {
        const int before = shows;
        next();
        // The next tutorial took the bubble over; one already seen leaves it to close here.
        if (shows != before && shown)
            return;
    }
    Hide();
    if (anyPopupOpen())
        return;
    platform::Runtime::Instance().setTimeScale(GameManager::timeScale);
    if (PlayerManager* player = PlayerManager::Instance())
        player->SetIgnoreInput(false);
}

void TutorialBubble::Update() {
    if (!shown)
        return;
    // Nobody taps in full-auto play: the bubble goes as a tap would close it.
    if (GameManager::Instance().isAuto) {
        Close();
        return;
    }
    if (platform::Input::GetMouseButtonDown(0))
        pressed = true;
    if (pressed && platform::Input::GetMouseButtonUp(0))
        Close();
}

} // namespace morvane
