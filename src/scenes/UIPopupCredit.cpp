/*
 * Fills and shows two popups: the credits list and the update notice. Each finds its parts by name
 * in BindParts, which has to run before the other methods can reach them, and each opens or closes
 * by switching its main panel and dim layer together. The credits popup rebuilds its rows from the
 * contributor data in Init, separately from being opened.
 */
#include "scenes/UIPopupCredit.h"

#include "foundation/core/Debug.h"
#include "foundation/screen/SystemMessages.h"
#include "online/Credits.h"
#include "platform/Object.h"
#include "platform/Settings.h"
#include "platform/services/LinkOpener.h"
#include "platform/services/Templates.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Selectable.h"
#include "ui/popups/PopupWidgets.h"

namespace morvane {

namespace {
// A part that is missing counts as not shown. Only the part's own active flag is read, so a hidden
// parent does not change the answer.
bool shownPart(const platform::ObjectHandle& part) {
    const platform::Object* o = part.get();
    return o && o->activeSelf();
}
} // namespace

void UIPopupCreditCellview::BindParts() {
    const platform::Object& o = object();
    portraitImg = FindPartComponent<platform::Image>(o, "PortraitImg");
    nicknameText = FindPartComponent<platform::Label>(o, "NicknameText");
    contributionTypeText = FindPartComponent<platform::Label>(o, "ContributionTypeText");
}

void UIPopupCreditCellview::Init(const std::string& atlas, const std::string& spriteName,
                                 const std::string& nickname, const std::string& contributionType) {
    // A portrait the atlas lacks leaves the image without a sprite.
    if (platform::Image* img = portraitImg.get())
        img->setSprite(atlas, spriteName);
    // Names and roles are data, so they are escaped: a nickname holding a tag such as <b> appears
    // as typed instead of changing the style.
    SetText(nicknameText, platform::escapeRichText(nickname));
    SetText(contributionTypeText, platform::escapeRichText(contributionType));
}

void UIPopupCredit::BindParts() {
    const platform::Object& o = object();
    mainGo = platform::ObjectHandle(FindPart(o, "Main"));
    dimGo = platform::ObjectHandle(FindPart(o, "Dim"));
    contentsTrans = platform::ObjectHandle(FindPart(o, "Contents"));
    btnClose = FindPartComponent<platform::Button>(o, "BtnClose");
    OnTap(btnClose,
          [self = handle<UIPopupCredit>()] { self.with([](UIPopupCredit& popup) { popup.Close(); }); });
}

// Replaces the rows instead of adding to them, so it can be called again with new credits.
void UIPopupCredit::Init(const Credits& credits) {
    if (platform::Object* contents = contentsTrans.get())
        for (size_t i = contents->childCount(); i > 0; --i)
            contents->child(i - 1)->destroyImmediate();
    for (const Contributor& contributor : credits.contributors)
        CreateCellView(contributor);
}

void UIPopupCredit::CreateCellView(const Contributor& contributor) {
    platform::Object* row = platform::Templates::Instance().instantiate(kCellTemplate, contentsTrans.get());
    // A missing row template drops this contributor alone; the caller goes on with the next.
    if (!row)
        return;
    UIPopupCreditCellview& cell = row->addComponent<UIPopupCreditCellview>();
    // Must come before Init, which writes through the handles bound here.
    cell.BindParts();
    // The portrait's number, written as text, is its sprite name in the atlas: 7 gives "7".
    cell.Init(atlas, std::to_string(contributor.portrait_number), contributor.nickname,
              contributor.contribution_type);
}

void UIPopupCredit::Open() {
    // Set on each opening rather than once in BindParts, so the title follows the language in use
    // at that time.
    SetText(FindPartComponent<platform::Label>(object(), "TitleText"), Localized("menu_credits"));
    SetActive(mainGo, true);
    SetActive(dimGo, true);
    Debug::Log("UIPopupCredit.Open: " + std::to_string(RowCount()) + " rows");
}

void UIPopupCredit::Close() {
    SetActive(mainGo, false);
    SetActive(dimGo, false);
}

bool UIPopupCredit::IsOpen() const {
    return shownPart(mainGo);
}

// Counts the children actually present, so contributors whose row could not be made are not
// included; without a contents part it gives 0.
int UIPopupCredit::RowCount() const {
    const platform::Object* contents = contentsTrans.get();
    return contents ? int(contents->childCount()) : 0;
}

void UIPopupUpdateMessage::BindParts() {
    const platform::Object& o = object();
    mainGo = platform::ObjectHandle(FindPart(o, "Main"));
    dimGo = platform::ObjectHandle(FindPart(o, "Dim"));
    titleText = FindPartComponent<platform::Label>(o, "TitleText");
    messageText = FindPartComponent<platform::Label>(o, "MessageText");
    btnClose = FindPartComponent<platform::Button>(o, "BtnClose");
    btnUrl = FindPartComponent<platform::Button>(o, "BtnUrl");
    OnTap(btnClose, [self = handle<UIPopupUpdateMessage>()] {
        self.with([](UIPopupUpdateMessage& popup) { popup.Close(); });
    });
    // The store button leaves the popup open.
    if (platform::Button* url = btnUrl.get())
        url->onClick().add([] { OpenStorePage(); });
}

void UIPopupUpdateMessage::Open(const std::string& title, const std::string& message, bool showUrl) {
    SetActive(mainGo, true);
    SetActive(dimGo, true);
    // Both texts come from the caller and are escaped, so markup in them is displayed literally.
    SetText(titleText, platform::escapeRichText(title));
    SetText(messageText, platform::escapeRichText(message));
    // Set either way on every opening, so a notice without a link does not inherit the button from
    // an earlier one.
    SetShown(btnUrl, showUrl);
    Debug::Log("UIPopupUpdateMessage.Open");
}

void UIPopupUpdateMessage::Close() {
    SetActive(mainGo, false);
    SetActive(dimGo, false);
}

bool UIPopupUpdateMessage::IsOpen() const {
    return shownPart(mainGo);
}

// Returns false when no address is configured, after telling the player by a toast, and otherwise
// whatever the link opener reports. The button's listener ignores the result.
bool UIPopupUpdateMessage::OpenStorePage() {
    const std::string address = platform::Settings::Instance().GetOr(platform::Settings::kStorePageUrl);
    if (address.empty()) {
        ShowToast("The store page is not configured.");
        return false;
    }
    return platform::LinkOpener::Instance().Open(address);
}

} // namespace morvane
