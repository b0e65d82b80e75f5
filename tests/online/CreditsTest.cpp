/*
 * Presses the credits button against a loopback content server and checks what reaches
 * showCredits, how often it runs, and what local copy is left on disk. A press builds its own
 * CreditsManager, calls Load and steps the world until no request is pending, so presses within a
 * test share just the data folder, the server's files and its faults. The table test resets all
 * three before a press. The other two tests cover the offline path and how long the loading object
 * stays active.
 */
#include <gtest/gtest.h>

#include <optional>

#include "ContentFixture.h"
#include "online/CreditsManager.h"
#include "platform/services/Reachability.h"

using namespace morvane;
using namespace morvane::platform;

namespace {

// Portrait numbers count from 1 in list order, and names go into the JSON unescaped, so they must
// not hold quotes or backslashes. The version is written as a JSON string, which lets a case pass
// "four" as easily as "3".
std::string creditsText(const std::string& version, const std::vector<std::string>& names) {
    std::string text = "{\"version\": \"" + version + "\", \"contributors\": [";
    for (size_t i = 0; i < names.size(); ++i)
        text += (i ? ", " : "") + std::string("{\"portrait_number\": ") + std::to_string(i + 1) +
                ", \"nickname\": \"" + names[i] + "\", \"contribution_type\": \"Testing\"}";
    return text + "]}";
}

class CreditsTest : public morvane::test::ContentTest {
protected:
    struct Shown {
        int times = 0;
        std::vector<std::string> names;
    };
    // One press of the Credit button, stepped until its requests have answered.
    Shown press() {
        // The callback writes into this local by reference, so the manager must be gone before
        // press() returns; that is why it is destroyed and one more step is run at the end.
        Shown shown;
        CreditsManager& credits = Object::CreateWith<CreditsManager>("CreditsManager");
        Object& loading = Object::Create("Loading");
        loading.setActive(false);
        credits.loadingGo = loading.handle();
        credits.showCredits = [&shown](const Credits& c) {
            ++shown.times;
            shown.names.clear();
            for (const Contributor& who : c.contributors)
                shown.names.push_back(who.nickname);
        };
        loadingShown = false;
        Handle<CreditsManager> handle = credits.handle<CreditsManager>();
        credits.Load();
        // Sampled before the first step, because the mark may already be hidden again once the
        // requests have finished.
        loadingShown = loading.activeSelf();
        EXPECT_TRUE(stepUntil([&] { return handle.get()->PendingRequests() == 0; }, 2000));
        credits.object().destroy();
        loading.destroy();
        step();
        return shown;
    }
    bool loadingShown = false;
};

} // namespace

TEST_F(CreditsTest, TheServersListIsShownAndReplacesAnOlderLocalCopyOnly) {
    struct Case {
        const char* name;
        std::string server;
        std::optional<std::string> local;
        const char* fault;              // of the credits request, or of the login with "login:" in front
        std::vector<std::string> shown; // empty: nothing opens
        // No value means that the file must not exist after the press.
        std::optional<std::string> localAfter;
    };
    const std::string v3 = creditsText("3", {"Ari", "Mina"});
    const std::string v2 = creditsText("2", {"Old"});
    // What is shown and what is stored are decided apart: with server 2 and local 3 the server's
    // "Old" is shown, yet the file stays at version 3. A bad answer to the credits request falls
    // back to the local list, while a failed sign-in opens nothing even though a local copy
    // exists.
    const Case cases[] = {
        {"server 3, local 2", v3, v2, nullptr, {"Ari", "Mina"}, v3},
        {"server 2, local 3", v2, v3, nullptr, {"Old"}, v3},
        {"no local copy", v3, std::nullopt, nullptr, {"Ari", "Mina"}, v3},
        {"an empty list", creditsText("4", {}), v2, nullptr, {}, v2},
        {"an empty list, no local copy", creditsText("4", {}), std::nullopt, nullptr, {}, std::nullopt},
        {"a version that is not a number", creditsText("four", {"New"}), v2, nullptr, {}, v2},
        {"an answer that is not JSON", v3, v2, R"({"mode": "garbage"})", {"Old"}, v2},
        {"an error status", v3, v2, R"({"mode": "status", "status": 500})", {"Old"}, v2},
        {"a failed sign-in", v3, v2, "login", {}, v2},
    };
    allowError("CreditsManager");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy saved by the row before would otherwise count as this row's local file.
        std::filesystem::remove_all(dataFolder() / "Credits");
        if (c.local)
            dataFolder().Place(CreditsManager::kLocalFile, *c.local);
        writeServer("Credits/credits.json", c.server);
        server->clearFaults();
        // The exact text "login" makes the sign-in answer 500; other text is installed unchanged
        // as the fault of the credits request.
        if (c.fault && std::string(c.fault) == "login")
            server->setFault("content-login", R"({"mode": "status", "status": 500})");
        else if (c.fault)
            server->setFault("credits", c.fault);
        const Shown shown = press();
        EXPECT_EQ(shown.names, c.shown);
        // Counting calls tells "never opened" from "opened with an empty list", which would leave
        // the same names.
        EXPECT_EQ(shown.times, c.shown.empty() ? 0 : 1);
        EXPECT_EQ(dataFolder().Read(CreditsManager::kLocalFile), c.localAfter);
        EXPECT_TRUE(loadingShown);
    }
}

TEST_F(CreditsTest, OfflineTheLocalCopyOpensAtOnceWithoutTheLoadingMark) {
    Reachability::Force(NetworkReachability::NotReachable);
    // With neither a network nor a local file there is nothing to open.
    EXPECT_EQ(press().times, 0);
    dataFolder().Place(CreditsManager::kLocalFile, creditsText("2", {"Old"}));
    const Shown shown = press();
    EXPECT_EQ(shown.names, std::vector<std::string>{"Old"});
    EXPECT_FALSE(loadingShown);
    EXPECT_TRUE(server->requests().empty());
}

TEST_F(CreditsTest, TheLoadingMarkGoesAfterTwoSecondsOfGameTimeWhateverTheSignInDoes) {
    // The sign-in gets no answer, so the mark cannot be hidden by a finished request.
    server->setFault("content-login", R"({"mode": "never"})");
    CreditsManager& credits = Object::CreateWith<CreditsManager>("CreditsManager");
    Object& loading = Object::Create("Loading");
    credits.loadingGo = loading.handle();
    credits.Load();
    EXPECT_TRUE(loading.activeSelf());
    // The checks at 1.9 and 2.1 seconds bracket the two-second limit.
    stepSeconds(1.9);
    EXPECT_TRUE(loading.activeSelf());
    stepSeconds(0.2);
    EXPECT_FALSE(loading.activeSelf());
    allowError("CreditsManager");
}
