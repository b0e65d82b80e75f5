#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/Singletons.h"
#include "platform/services/Audio.h"
#include "platform/services/Clipboard.h"
#include "platform/services/Haptics.h"
#include "platform/services/LinkOpener.h"

using namespace morvane::platform;

namespace {

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Singletons::ResetAll();
        Log::StartCapture();
        Log::ClearCaptured();
    }
    void TearDown() override { Log::StopCapture(); }

    static void stepReal(double seconds, double frame = 1.0 / 64) {
        for (double t = 0; t < seconds - 1e-9; t += frame)
            Audio::Instance().Step(frame);
    }
};

} // namespace

TEST_F(ServicesTest, SoundEffectsPlayForTheirNominalLengthAndStop) {
    Audio& audio = Audio::Instance();
    EXPECT_EQ(Audio::SoundName(45), "heartbeat");
    EXPECT_EQ(Audio::SoundIdByName("XP2"), 25);
    EXPECT_EQ(Audio::SoundIdByName("nothing"), -1);
    audio.SetSoundVolume(0.5f);
    audio.PlaySound(38); // click1, 0.2 s
    EXPECT_TRUE(audio.IsSoundPlaying(38));
    stepReal(0.1875);
    EXPECT_TRUE(audio.IsSoundPlaying(38));
    stepReal(0.015625);
    EXPECT_FALSE(audio.IsSoundPlaying(38));

    audio.PlaySound(45);
    audio.StopSound(45);
    EXPECT_FALSE(audio.IsSoundPlaying(45));

    audio.PlaySound(49);
    audio.PlaySound(-1);
    EXPECT_TRUE(Log::CapturedContains(LogLevel::Warning, "no sound effect with id 49"));
    ASSERT_EQ(audio.Calls().size(), 4u);
    EXPECT_EQ(audio.Calls()[1].call, "playSound");
    EXPECT_EQ(audio.Calls()[1].id, 38);
    EXPECT_FLOAT_EQ(audio.Calls()[1].volume, 0.5f);
    EXPECT_EQ(audio.Calls()[3].call, "stopSound");
}

TEST_F(ServicesTest, MusicFadesOnRealTime) {
    Audio& audio = Audio::Instance();
    audio.SetMusicVolume(0.8f);
    audio.FadeInMusic(1, 0.5f);
    EXPECT_TRUE(audio.IsMusicPlaying());
    EXPECT_FLOAT_EQ(audio.MusicLevel(), 0.0f);
    stepReal(0.25);
    EXPECT_FLOAT_EQ(audio.MusicLevel(), 0.4f);
    // A volume set during the fade becomes its target.
    audio.SetMusicVolume(0.4f);
    stepReal(0.25);
    EXPECT_FLOAT_EQ(audio.MusicLevel(), 0.4f);
    EXPECT_FALSE(audio.IsFading());

    audio.CrossFadeMusic(2, 0.5f, 0.25f);
    stepReal(0.25);
    EXPECT_EQ(audio.CurrentMusic(), 1);
    EXPECT_FLOAT_EQ(audio.MusicLevel(), 0.2f);
    stepReal(0.25);
    EXPECT_EQ(audio.CurrentMusic(), 2);
    EXPECT_FLOAT_EQ(audio.MusicLevel(), 0.0f);
    stepReal(0.25);
    EXPECT_FLOAT_EQ(audio.MusicLevel(), 0.4f);

    audio.FadeOutMusic(0.5f);
    stepReal(0.5);
    EXPECT_FALSE(audio.IsMusicPlaying());
    audio.PlayMusic(7);
    EXPECT_FALSE(audio.IsMusicPlaying());
    EXPECT_TRUE(Log::CapturedContains(LogLevel::Warning, "no music with id 7"));
}

TEST_F(ServicesTest, VolumesAreClamped) {
    Audio& audio = Audio::Instance();
    audio.SetSoundVolume(2.0f);
    EXPECT_EQ(audio.SoundVolume(), 1.0f);
    audio.SetMusicVolume(-1.0f);
    EXPECT_EQ(audio.MusicVolume(), 0.0f);
}

TEST_F(ServicesTest, HapticsRecordOnlyWhileEnabled) {
    Haptics& h = Haptics::Instance();
    EXPECT_FALSE(h.LightTap());
    h.SetEnabled(true);
    EXPECT_TRUE(h.MediumTap());
    h.SetEnabled(false);
    EXPECT_FALSE(h.MediumTap());
    ASSERT_EQ(h.Taps().size(), 1u);
    EXPECT_EQ(h.Taps()[0].kind, HapticKind::Medium);
}

TEST_F(ServicesTest, ClipboardHeadlessKeepsTextButDoesNotClaimTheSystemOne) {
    EXPECT_FALSE(Clipboard::Instance().SetText("코드 123"));
    EXPECT_EQ(Clipboard::Instance().Text(), "코드 123");
    Clipboard::Instance().InstallSink([](const std::string&) { return true; });
    EXPECT_TRUE(Clipboard::Instance().SetText("x"));
}

TEST_F(ServicesTest, UrlEscaping) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case kCases[] = {
        {"Az09()*-._~", "Az09()*-._~"},
        {"a b", "a%20b"},
        {"a+b&c=d/e?!'", "a%2Bb%26c%3Dd%2Fe%3F%21%27"},
        {"한", "%ED%95%9C"},
        {"\n", "%0A"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(escapeUrl(c.in), c.out);
    }
}

TEST_F(ServicesTest, LinkOpenerRefusesOtherSchemesAndNeverClaimsWhatItDidNot) {
    LinkOpener& opener = LinkOpener::Instance();
    // Headless: logged, not handed on.
    EXPECT_FALSE(opener.Open("https://example.org/story"));
    opener.SetMode(LinkOpener::Mode::Scripted);
    EXPECT_TRUE(opener.Open("mailto:someone@example.org?subject=Hi&body=" + escapeUrl("a b")));
    EXPECT_FALSE(opener.Open("file:///etc/passwd"));
    EXPECT_FALSE(opener.Open("javascript:alert(1)"));
    EXPECT_FALSE(opener.Open("https://"));
    EXPECT_FALSE(opener.Open(std::string("https://a\0b", 11)));
    ASSERT_EQ(opener.Opened().size(), 6u);
    EXPECT_FALSE(opener.Opened()[0].handedOn);
    EXPECT_TRUE(opener.Opened()[1].handedOn);
    EXPECT_FALSE(opener.Opened()[2].handedOn);
    EXPECT_TRUE(Log::CapturedContains(LogLevel::Warning, "refused a link"));
}

// Headless, a mail link is only logged: its recipient and body (a setting and the saved
// game) never reach the log, while another link is named.
TEST_F(ServicesTest, AMailLinkLoggedHeadlessKeepsItsRecipientAndBodyOutOfTheLog) {
    LinkOpener& opener = LinkOpener::Instance();
    opener.SetMode(LinkOpener::Mode::LogOnly);
    EXPECT_FALSE(opener.Open("mailto:keeper@example.org?subject=Save&body=SECRETBODY"));
    EXPECT_FALSE(opener.Open("https://example.org/page"));
    EXPECT_TRUE(Log::CapturedContains(LogLevel::Debug, "a mail link was not opened"));
    EXPECT_TRUE(Log::CapturedContains(LogLevel::Debug, "https://example.org/page"));
    for (const LogEntry& e : Log::Captured()) {
        EXPECT_EQ(e.text.find("keeper@example.org"), std::string::npos) << e.text;
        EXPECT_EQ(e.text.find("SECRETBODY"), std::string::npos) << e.text;
    }
}

#include <fstream>

#include "World.h"

namespace {
class LinkMailTest : public morvane::test::World {};
} // namespace

TEST_F(LinkMailTest, ALongMailtoIsHandedOnAndItsBodyKept) {
    LinkOpener& opener = LinkOpener::Instance();
    opener.SetMode(LinkOpener::Mode::Scripted);
    const std::string body(2100, 'x');
    const std::string link =
        "mailto:a@example.org?subject=" + escapeUrl("Game log") + "&body=" + escapeUrl("line 1\n" + body);
    ASSERT_GT(link.size(), LinkOpener::kLongMailto);
    EXPECT_TRUE(opener.Open(link));
    // The fake clock starts at 2024-03-05T12:00:00 with a zero offset.
    std::ifstream in(dataFolder() / "mail/20240305_120000.txt");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "line 1\n" + body);
    EXPECT_TRUE(opener.Open("mailto:a@example.org?subject=short"));
    // Another long one in the same second is kept beside the first.
    EXPECT_TRUE(opener.Open("mailto:a@example.org?body=" + escapeUrl("second " + body)));
    std::ifstream second(dataFolder() / "mail/20240305_120000_2.txt");
    std::stringstream secondText;
    secondText << second.rdbuf();
    EXPECT_EQ(secondText.str(), "second " + body);
    std::ifstream first(dataFolder() / "mail/20240305_120000.txt");
    std::stringstream firstText;
    firstText << first.rdbuf();
    EXPECT_EQ(firstText.str(), "line 1\n" + body);
}

#include "platform/services/ScreenSleep.h"

TEST_F(ServicesTest, ScreenSleepKeepsItsState) {
    EXPECT_EQ(ScreenSleep::Instance().Timeout(), SleepTimeout::SystemSetting);
    ScreenSleep::Instance().SetTimeout(SleepTimeout::NeverSleep);
    EXPECT_EQ(ScreenSleep::Instance().Timeout(), SleepTimeout::NeverSleep);
    Singletons::ResetAll();
    EXPECT_EQ(ScreenSleep::Instance().Timeout(), SleepTimeout::SystemSetting);
}
