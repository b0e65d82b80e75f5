/*
 * Wires the buttons to the localization manager once, at start, after logging the sample text.
 * Buttons that are not set are skipped.
 */
#include "foundation/localization/TestLocalization.h"

#include "foundation/core/Debug.h"
#include "foundation/localization/LocalizationManager.h"
#include "platform/ui/Label.h"
#include "platform/ui/Selectable.h"

namespace morvane {

void TestLocalization::Start() {
    Debug::Log(LocalizationManager::Instance().GetLocalizedText(kSampleKey));
    // Paired with changeLanBtns by index, so both must keep the same length and order.
    static constexpr const char* kCodes[] = {"kr", "en", "jp"};
    for (size_t i = 0; i < changeLanBtns.size(); ++i)
        if (platform::Button* button = changeLanBtns[i].get())
            button->onClick().add([code = kCodes[i]] { LocalizationManager::Instance().SetLanguage(code); });
    if (platform::Button* button = getValue.get())
        button->onClick().add([label = debugText] {
            const std::string text = LocalizationManager::Instance().GetLocalizedText(kSampleKey);
            Debug::Log(text);
            if (platform::Label* l = label.get())
                l->setText(text);
        });
}

} // namespace morvane
