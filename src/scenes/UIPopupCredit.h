#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace morvane::platform {
class Button;
class Image;
class Label;
} // namespace morvane::platform

namespace morvane {

struct Contributor;
struct Credits;

// One row of the credits: a portrait, a nickname and the kind of contribution.
class UIPopupCreditCellview : public platform::Component {
public:
    platform::Handle<platform::Image> portraitImg;
    platform::Handle<platform::Label> nicknameText, contributionTypeText;

    void BindParts();
    // The texts come from the server and show as written.
    void Init(const std::string& atlas, const std::string& spriteName, const std::string& nickname,
              const std::string& contributionType);
};

// The menu's list of contributors, filled from a credits record and closed by its button.
class UIPopupCredit : public platform::Component {
public:
    static constexpr const char* kCellTemplate = "UIPopupCreditCellview";
    static constexpr const char* kPortraitAtlas = "credit";

    platform::Handle<platform::Button> btnClose;
    platform::ObjectHandle mainGo, dimGo, contentsTrans;
    std::string atlas = kPortraitAtlas;

    // Binds the parts by name and the close button (the popup starts hidden).
    void BindParts();
    void Init(const Credits& credits);
    void CreateCellView(const Contributor& contributor);
    void Open();
    void Close();
    bool IsOpen() const;
    int RowCount() const;
};

// Tells the player about a newer version (or a failed check), with a button to the store page
// when asked for.
class UIPopupUpdateMessage : public platform::Component {
public:
    platform::Handle<platform::Button> btnClose, btnUrl;
    platform::ObjectHandle mainGo, dimGo;
    platform::Handle<platform::Label> titleText, messageText;

    void BindParts();
    // The texts are shown as written (the notes come from the update feed).
    void Open(const std::string& title, const std::string& message, bool showUrl);
    void Close();
    bool IsOpen() const;
    // The store page setting; false (with a toast) when it is not configured.
    static bool OpenStorePage();
};

// A popup of a screen's layout, its parts bound at once (a hidden one wakes only when first
// shown): the named part carries it.
template <class Popup> platform::Handle<Popup> AddPopupPart(const platform::Object& under, const char* name);

} // namespace morvane

#include "platform/Object.h"
#include "ui/popups/PopupWidgets.h"

template <class Popup>
morvane::platform::Handle<Popup> morvane::AddPopupPart(const platform::Object& under, const char* name) {
    platform::Object* o = FindPart(under, name);
    if (!o)
        return {};
    Popup& popup = o->addComponent<Popup>();
    popup.BindParts();
    return popup.template handle<Popup>();
}
