/*
 * Runs the title screen's update check against a feed on the test server and sorts its outcomes: a
 * popup with the notes, an error popup, a toast or nothing. The fixture catches both outputs,
 * popups through the openPopup hook and toasts through the recorder. run() takes one check from
 * creation to destruction, while the time-out test calls start() alone because it has to step the
 * seconds itself. The loading object must be active while the check runs and inactive after it.
 */
#include <gtest/gtest.h>

#include <optional>

#include "ContentFixture.h"
#include "foundation/ToastRecorder.h"
#include "foundation/localization/LocalizationManager.h"
#include "online/UpdateManager.h"

using namespace morvane;
using namespace morvane::platform;

namespace {

// The defaulted comparison goes member by member, so one EXPECT_EQ covers the title, the message
// and the button flag.
struct Popup {
    std::string title;
    std::string message;
    bool showUrl = false;
    bool operator==(const Popup&) const = default;
};

class UpdateCheckTest : public morvane::test::ContentTest {
protected:
    // The recorder is made after the base fixture is up and released before it goes down, so it
    // exists only while the fixture does.
    void SetUp() override {
        ContentTest::SetUp();
        recorder = std::make_unique<test::ToastRecorder>();
    }
    void TearDown() override {
        recorder.reset();
        ContentTest::TearDown();
    }
    // The title screen's update check with this running version, stepped to its end.
    Handle<UpdateManager> start(const std::string& version) {
        // The table test starts many checks in one fixture, so the results of the previous row are
        // dropped first.
        popups.clear();
        recorder->posted.clear();
        UpdateManager& check = Object::CreateWith<UpdateManager>("UpdateManager");
        // The version, the hook and the loading object are all set before the caller steps the
        // first frame of the check.
        check.applicationVersion = version;
        check.openPopup = [this](const std::string& title, const std::string& message, bool showUrl) {
            popups.push_back(Popup{title, message, showUrl});
        };
        loading = &Object::Create("Loading");
        check.loadingGo = loading->handle();
        return check.handle<UpdateManager>();
    }
    void run(const std::string& version) {
        Handle<UpdateManager> check = start(version);
        step();
        EXPECT_TRUE(loading->activeSelf());
        EXPECT_TRUE(stepUntil([&] { return !check.get()->Checking(); }, 2000));
        EXPECT_FALSE(loading->activeSelf());
        // Destruction takes effect in the frame stepped next. Without it the finished manager
        // would still be there when the next row makes its own.
        check.get()->object().destroy();
        step();
    }
    // The notes hold two messages; the popup shows them with a line break after each, as
    // "하나\n둘\n".
    static std::string feed(const std::string& version, const std::string& language = "kr") {
        return "{\"version\": \"" + version + "\", \"updateDetail\": [{\"language\": \"" + language +
               "\", \"title\": \"새 버전\", \"messages\": [\"하나\", \"둘\"]}]}";
    }

    std::vector<Popup> popups;
    std::unique_ptr<test::ToastRecorder> recorder;
    Object* loading = nullptr;
};

} // namespace

TEST_F(UpdateCheckTest, AnOlderGameOpensTheNotesOfItsLanguageAndAFailureSaysWhy) {
    struct Case {
        const char* name;
        std::string version; // the running one
        std::string feedText;
        const char* fault;
        std::optional<Popup> popup;
        const char* toast; // the start of the one toast, or none
    };
    const Popup notes{"새 버전", "하나\n둘\n", true};
    // Versions are compared as whole numbers with the dots taken out: 1.2.3 becomes 123, below
    // 124, and opens the notes, while 1.2.4 is equal and does not. So 2.0 is 20 and counts as
    // older than 1100, and 1.10.0 is 1100 and counts as newer than 199.
    const Case cases[] = {
        {"1.2.3 against 124", "1.2.3", feed("124"), nullptr, notes, nullptr},
        {"1.2.4 against 124", "1.2.4", feed("124"), nullptr, std::nullopt, nullptr},
        {"2.0 against 1100, dotless", "2.0", feed("1100"), nullptr, notes, nullptr},
        {"1.10.0 against 199, dotless", "1.10.0", feed("199"), nullptr, std::nullopt, nullptr},
        {"a version that is not a number", "1.2.3", feed("v125"), nullptr, std::nullopt,
         "Failed to process update content: the version v125 is not a number"},
        {"no notes in kr", "1.2.3", feed("124", "en"), nullptr, std::nullopt,
         "Failed to process update content: there are no update notes for the language kr"},
        {"notes without messages", "1.2.3", R"({"version": "124", "updateDetail": [{"language": "kr"}]})",
         nullptr, std::nullopt, "Failed to process update content: the update notes for kr have no messages"},
        {"not JSON", "1.2.3", feed("124"), R"({"mode": "garbage"})", std::nullopt,
         "Failed to process update content: JSON syntax error"},
        {"an error status", "1.2.3", feed("124"), R"({"mode": "status", "status": 500})",
         Popup{"업데이트 오류", "오류 발생: HTTP/1.1 500 Internal Server Error", false}, nullptr},
        {"an empty body", "1.2.3", "", nullptr, std::nullopt, nullptr},
    };
    // The notes are picked by this language, so the feed written for "en" has none to offer.
    LocalizationManager::Instance().SetLanguage("kr");
    allowError("UpdateManager");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeServer("download/android-update.json", c.feedText);
        // A fault outlasts its row: the empty-body row follows the one with status 500 and would
        // otherwise get that answer again.
        server->clearFaults();
        if (c.fault)
            server->setFault("update-feed", c.fault);
        run(c.version);
        if (c.popup) {
            ASSERT_EQ(popups.size(), 1u);
            EXPECT_EQ(popups[0], *c.popup);
        } else
            EXPECT_TRUE(popups.empty());
        if (c.toast) {
            ASSERT_EQ(recorder->posted.size(), 1u);
            // rfind with position 0 can match only at the start, so this is a prefix test. The
            // JSON error may go on with details that the table does not fix.
            EXPECT_EQ(recorder->posted[0].first.rfind(c.toast, 0), 0u) << recorder->posted[0].first;
            EXPECT_EQ(recorder->posted[0].second, 1.5f);
        } else
            EXPECT_TRUE(recorder->posted.empty());
    }
}

TEST_F(UpdateCheckTest, TenSilentSecondsOpenTheTimeOutPopupWithoutTheStoreButton) {
    server->setFault("update-feed", R"({"mode": "never"})");
    Handle<UpdateManager> check = start("1.2.3");
    step();
    // About 9.9 s have passed and the check still waits; the 0.2 s stepped below carry it over the
    // 10 s limit.
    stepSeconds(9.9);
    EXPECT_TRUE(popups.empty());
    EXPECT_TRUE(loading->activeSelf());
    stepSeconds(0.2);
    ASSERT_EQ(popups.size(), 1u);
    // The parentheses around Popup are needed: the preprocessor does not group by braces and would
    // split the macro's arguments at the commas.
    EXPECT_EQ(popups[0], (Popup{UpdateManager::kTimeoutTitle, UpdateManager::kTimeoutMessage, false}));
    EXPECT_FALSE(loading->activeSelf());
    EXPECT_FALSE(check.get()->Checking());
}
