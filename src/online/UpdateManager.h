#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/JsonRecord.h"
#include "platform/Nullable.h"
#include "platform/Task.h"

namespace morvane {

struct UpdateDetail {
    std::string language; // a localisation code: "en", "kr", "jp" ...
    std::string title;
    platform::Nullable<std::vector<std::string>> messages;
    template <class Io> void Members(Io& io) {
        io("language", language);
        io("title", title);
        io("messages", messages);
    }
};

// The update feed, "/download/android-update.json".
struct Updates {
    std::string version; // a decimal integer as text; missing counts as 0
    std::vector<UpdateDetail> updateDetail;
    template <class Io> void Members(Io& io) {
        io("version", version);
        io("updateDetail", updateDetail);
    }
};

// Tells the player that a newer version exists: when its screen object starts it fetches the
// feed (the setting update_feed_url, scheme and host), compares the feed's version with the
// running one (both as integers without their dots: 1.2.3 is 123), and when the game is older
// opens the update popup with the notes of the current language and the store button. A
// time-out (10 s) or a failed request opens the popup with an error text instead.
class UpdateManager : public platform::Component {
public:
    static constexpr const char* kFeedPath = "/download/android-update.json";
    static constexpr double kTimeoutSeconds = 10.0;
    static constexpr float kToastSeconds = 1.5f;
    static constexpr const char* kTimeoutTitle = "업데이트 요청 시간 초과";
    static constexpr const char* kTimeoutMessage =
        "업데이트 정보를 가져오는 데 실패했습니다. 인터넷 연결 상태를 확인한 후 다시 시도하세요.";
    static constexpr const char* kErrorTitle = "업데이트 오류";
    static constexpr const char* kErrorPrefix = "오류 발생: ";
    static constexpr const char* kProcessFailure = "Failed to process update content: ";

    static UpdateManager* Instance();

    std::string updateJsonUrl;
    // The running version; the application's own unless a test sets another.
    std::string applicationVersion;
    // UIPopupUpdateMessage.Open(title, message, showUrl) (the title screen installs it).
    std::function<void(const std::string& title, const std::string& message, bool showUrl)> openPopup;
    platform::ObjectHandle loadingGo;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void CheckUpdate();
    platform::Task<std::string> FetchUpdateFromServer();
    void ProcessUpdateContent(const std::string& serverContent);
    static int ConvertVersionToInt(const std::string& version);
    void ShowUpdateDetail(const UpdateDetail& updateDetail, bool showUrl);

    bool Checking() const { return checking; }
    // Not started yet, or the check still waits for its answer.
    bool Pending() const { return !started || checking; }

private:
    void SetLoading(bool shown);
    void OpenPopup(const std::string& title, const std::string& message, bool showUrl);
    bool checking = false;
    bool started = false;
};

} // namespace morvane
