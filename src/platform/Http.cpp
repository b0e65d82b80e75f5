/*
 * Runs HTTP requests through one libcurl multi handle driven by a single worker thread, while
 * promises and cancellation stay on the main thread. send checks the address, sets up a Transfer,
 * records a Pending entry under the same id and hands the Transfer over through toAdd. The worker
 * performs it and posts the response to the main thread, where deliver completes the promise.
 * Cancelling or resetting removes the Pending entry before telling the worker, so an answer
 * already on its way finds no entry and is dropped.
 */
#include "platform/Http.h"

#include <curl/curl.h>

#include <atomic>
#include <cctype>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "platform/Log.h"
#include "platform/ProcessInstance.h"
#include "platform/Runtime.h"
#include "platform/Settings.h"
#include "platform/Singletons.h"
#include "platform/Version.h"

namespace morvane::platform {

namespace {

// What one transfer needs on the worker; owned there from hand-over to its end.
struct Transfer {
    uint64_t id = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    // libcurl reads the body from this buffer without copying it, so it must stay unchanged until
    // the easy handle is gone.
    std::string requestBody;
    std::string responseBody;
    int status = 0;
    std::string reason;
    char curlError[CURL_ERROR_SIZE] = {};

    // The easy handle goes first, because it still refers to the header list, which libcurl does
    // not copy.
    ~Transfer() {
        if (easy)
            curl_easy_cleanup(easy);
        if (headers)
            curl_slist_free_all(headers);
    }
};

// Called for each received chunk, so it appends. libcurl aborts the transfer when the returned
// count differs from the one it passed in; onHeader returns the full count for the same reason.
size_t onBody(char* data, size_t size, size_t count, void* user) {
    static_cast<Transfer*>(user)->responseBody.append(data, size * count);
    return size * count;
}

// The status line of each answer ("HTTP/1.1 404 Not Found") gives the reason phrase.
size_t onHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    std::string_view line(data, size * count);
    if (line.rfind("HTTP/", 0) == 0) {
        size_t sp = line.find(' ');
        if (sp != std::string_view::npos) {
            // For "HTTP/1.1 404 Not Found" rest is "404 Not Found" and the reason "Not Found";
            // "HTTP/1.1 200" has no second space and gives an empty reason. A later status line,
            // such as the one after an interim 100 answer, overwrites the earlier reason.
            std::string_view rest = line.substr(sp + 1);
            size_t sp2 = rest.find(' ');
            t->reason = sp2 == std::string_view::npos ? std::string() : std::string(rest.substr(sp2 + 1));
            while (!t->reason.empty() && (t->reason.back() == '\r' || t->reason.back() == '\n'))
                t->reason.pop_back();
        }
    }
    return size * count;
}

bool isLoopbackHost(std::string host) {
    for (char& c : host)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    if (host == "localhost" || host == "::1" || host == "[::1]")
        return true;
    return host.rfind("127.", 0) == 0 && host.find_first_not_of("0123456789.") == std::string::npos;
}

struct UrlParts {
    std::string scheme, host, path;
    bool ok = false;
};

UrlParts splitUrl(const std::string& url) {
    UrlParts parts;
    CURLU* u = curl_url();
    if (!u)
        return parts;
    // With no flags set libcurl does not guess a scheme, so "example.com/x" fails here and ok
    // stays false.
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        // Null at first, so that the frees below are valid even when one lookup fails and the
        // later ones never run.
        char* scheme = nullptr;
        char* host = nullptr;
        char* path = nullptr;
        if (curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
            curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
            curl_url_get(u, CURLUPART_PATH, &path, 0) == CURLUE_OK) {
            parts.scheme = scheme;
            parts.host = host;
            parts.path = path;
            parts.ok = true;
        }
        curl_free(scheme);
        curl_free(host);
        curl_free(path);
    }
    curl_url_cleanup(u);
    return parts;
}

// 2.5 becomes 2500. Zero, negative and NaN input give 1 ms, since libcurl takes 0 as "no limit" or
// "the default" and not as "at once". Above 1e6 seconds the result is held at 1e9, which still
// fits a 32-bit long.
long toMilliseconds(double seconds) {
    if (!(seconds > 0))
        return 1;
    return seconds > 1e6 ? long(1e9) : long(seconds * 1000.0 + 0.5);
}

HttpResponse failedResponse(HttpOutcome outcome) {
    HttpResponse r;
    r.outcome = outcome;
    return r;
}

} // namespace

std::string HttpResponse::errorMessage() const {
    switch (outcome) {
    case HttpOutcome::Answered:
        return success() ? std::string() : "HTTP/1.1 " + std::to_string(status) + " " + reason;
    case HttpOutcome::NoAnswer:
        return "Cannot connect to destination host";
    case HttpOutcome::TimedOut:
        return "Request timeout";
    case HttpOutcome::Cancelled:
        return "Request aborted";
    }
    return {};
}

struct Http::Impl {
    // Shared with the worker, under the mutex.
    std::mutex mutex;
    // These raw pointers own their Transfer: the worker deletes those it takes, the destructor
    // those it never took.
    std::vector<Transfer*> toAdd;
    std::vector<uint64_t> toCancel;
    bool stopping = false;
    CURLM* multi = nullptr;
    std::thread worker;
    // Counts transfers from send until the worker has dropped them or posted their result. It is
    // atomic because the background-work probe reads it without the mutex.
    std::atomic<size_t> onWorker{0};

    // Main thread only.
    struct Pending {
        Promise<HttpResponse> promise;
        CancellationToken token;
        uint64_t cancelCallback = 0;
        std::string method, path;
    };
    // Requests whose promise is still open, by transfer id. deliver and cancel both take a missing
    // entry to mean that there is nothing left to do.
    std::unordered_map<uint64_t, Pending> pending;
    uint64_t nextId = 1;

    // Called by each send, but only the first one creates the thread.
    void startWorker() {
        if (worker.joinable())
            return;
        worker = std::thread([this] { run(); });
    }

    // A wakeup sent while the worker is not polling makes its next poll return at once, so work
    // queued between the list swap and the poll does not wait out the 1000 ms.
    void wake() {
        if (multi)
            curl_multi_wakeup(multi);
    }

    void run() {
        std::unordered_map<uint64_t, Transfer*> active;
        for (;;) {
            std::vector<Transfer*> adds;
            std::vector<uint64_t> cancels;
            bool stop = false;
            {
                // Only the swaps happen under the lock, so the main thread is not held up by
                // network work.
                std::lock_guard lock(mutex);
                adds.swap(toAdd);
                cancels.swap(toCancel);
                stop = stopping;
            }
            // Adds come before cancels because a request sent and cancelled between two rounds
            // sits in both lists. The other way round, the cancel would find nothing and the
            // transfer would run to its end.
            for (Transfer* t : adds) {
                curl_multi_add_handle(multi, t->easy);
                active[t->id] = t;
            }
            for (uint64_t id : cancels) {
                auto it = active.find(id);
                // Already finished, and so already taken off onWorker.
                if (it == active.end())
                    continue;
                curl_multi_remove_handle(multi, it->second->easy);
                delete it->second;
                active.erase(it);
                --onWorker;
            }
            // Checked after the adds, so that transfers taken over in this very round are in
            // active and get freed too.
            if (stop) {
                for (auto& [id, t] : active) {
                    curl_multi_remove_handle(multi, t->easy);
                    delete t;
                }
                return;
            }
            int still = 0;
            curl_multi_perform(multi, &still);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
                if (msg->msg != CURLMSG_DONE)
                    continue;
                Transfer* t = nullptr;
                curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
                // The result is read before the handle is removed: msg belongs to the multi handle
                // and does not survive curl_multi_remove_handle.
                HttpResponse response = finish(t, msg->data.result);
                curl_multi_remove_handle(multi, t->easy);
                active.erase(t->id);
                // Copied out because the Transfer is deleted before the posted work needs the id.
                const uint64_t id = t->id;
                delete t;
                postToMainThread([this, id, response = std::move(response)]() mutable {
                    deliver(id, std::move(response));
                });
                // After the hand-over, so that a waiting test sees either the work or its result.
                --onWorker;
            }
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
    }

    static HttpResponse finish(Transfer* t, CURLcode code) {
        HttpResponse r;
        if (code == CURLE_OK) {
            long status = 0;
            curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
            r.outcome = HttpOutcome::Answered;
            r.status = int(status);
            r.reason = t->reason;
            r.body = std::move(t->responseBody);
            return r;
        }
        // libcurl reports one code for both time-outs. A connect time of 0 means that no
        // connection was made, which counts as NoAnswer even when it was the overall limit that
        // ran out.
        if (code == CURLE_OPERATION_TIMEDOUT) {
            curl_off_t connected = 0;
            curl_easy_getinfo(t->easy, CURLINFO_CONNECT_TIME_T, &connected);
            r.outcome = connected > 0 ? HttpOutcome::TimedOut : HttpOutcome::NoAnswer;
        } else
            r.outcome = HttpOutcome::NoAnswer;
        return r;
    }

    void deliver(uint64_t id, HttpResponse response) {
        auto it = pending.find(id);
        if (it == pending.end())
            return; // cancelled or reset meanwhile: a late answer is dropped
        // Taken out of the map before the promise completes, so anything that succeed sets off no
        // longer counts this request and can send new ones.
        Pending p = std::move(it->second);
        pending.erase(it);
        p.token.removeCallback(p.cancelCallback);
        Log::Write(LogLevel::Debug,
                   "HTTP " + p.method + " " + p.path + ": " +
                       (response.answered() ? std::to_string(response.status) : response.errorMessage()));
        p.promise.succeed(std::move(response));
    }

    // Run by the token's callback. It completes the promise without waiting for the worker to let
    // go of the transfer; if the result was already posted, deliver finds no entry later.
    void cancel(uint64_t id) {
        auto it = pending.find(id);
        if (it == pending.end())
            return;
        Pending p = std::move(it->second);
        pending.erase(it);
        {
            std::lock_guard lock(mutex);
            toCancel.push_back(id);
        }
        wake();
        Log::Write(LogLevel::Debug, "HTTP " + p.method + " " + p.path + ": cancelled");
        p.promise.succeed(failedResponse(HttpOutcome::Cancelled));
    }

    // Drops the open requests without completing their promises. The callbacks are removed as
    // well, so a token that fires afterwards does not reach cancel.
    void reset() {
        std::vector<uint64_t> ids;
        for (auto& [id, p] : pending) {
            ids.push_back(id);
            p.token.removeCallback(p.cancelCallback);
        }
        pending.clear();
        {
            std::lock_guard lock(mutex);
            toCancel.insert(toCancel.end(), ids.begin(), ids.end());
        }
        wake();
    }
};

Http::Http() : impl_(new Impl) {
    // The hand-over queue is made first, so that it outlives the worker at exit.
    (void)pendingMainThreadWork();
    curl_global_init(CURL_GLOBAL_DEFAULT);
    impl_->multi = curl_multi_init();
    Impl* impl = impl_;
    Runtime::AddBackgroundWorkProbe([impl] { return impl->onWorker.load() > 0; });
    Singletons::Register("Http requests", [impl] { impl->reset(); });
}

// The order matters: the worker is joined before toAdd is read without the lock, and it removes
// its easy handles as it stops, which has to happen before curl_multi_cleanup.
Http::~Http() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->wake();
    if (impl_->worker.joinable())
        impl_->worker.join();
    for (Transfer* t : impl_->toAdd)
        delete t;
    curl_multi_cleanup(impl_->multi);
    delete impl_;
}

Http& Http::Instance() {
    return ProcessInstance<Http>::Get("Http");
}

void Http::ResetForTests() {
    // Nothing to clear: each request belongs to the task that sent it, and the runtime's reset
    // drops those; the worker and its connections serve the whole process.
}

// Differs from onWorker: a finished request counts here until deliver runs, and a cancelled one
// stops counting here before the worker has let go of it.
size_t Http::inFlight() const {
    return impl_->pending.size();
}

std::string Http::pathOf(const std::string& url) {
    UrlParts parts = splitUrl(url);
    return parts.ok ? parts.path : std::string("(not an address)");
}

bool Http::isLoopback(const std::string& url) {
    UrlParts parts = splitUrl(url);
    return parts.ok && isLoopbackHost(parts.host);
}

std::string Http::refusal(const std::string& url) {
    UrlParts parts = splitUrl(url);
    if (!parts.ok)
        return "it is not a valid address";
    if (parts.scheme == "https")
        return {};
    if (parts.scheme != "http")
        return "only http and https addresses are used";
    if (!isLoopbackHost(parts.host))
        return "http:// is used only for this machine (loopback); other hosts need https://";
    return {};
}

Task<HttpResponse> Http::send(HttpRequest request, CancellationToken cancellation) {
    Impl& impl = *impl_;
    const std::string path = pathOf(request.url);
    Log::Write(LogLevel::Debug, "HTTP " + request.method + " " + path);
    if (cancellation.isCancelled())
        return Task<HttpResponse>::FromValue(failedResponse(HttpOutcome::Cancelled));
    // A refused address gives NoAnswer, the same outcome as a failed connection; only the log says
    // why.
    if (std::string why = refusal(request.url); !why.empty()) {
        Log::Write(LogLevel::Warning, "HTTP " + request.method + " " + path + " refused: " + why);
        Promise<HttpResponse> refused;
        refused.succeed(failedResponse(HttpOutcome::NoAnswer));
        return refused.task();
    }

    auto t = std::make_unique<Transfer>();
    t->id = impl.nextId++;
    t->easy = curl_easy_init();
    if (!t->easy)
        return Task<HttpResponse>::FromValue(failedResponse(HttpOutcome::NoAnswer));
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
    // run gets the Transfer back from a finished easy handle through this pointer. It stays valid
    // after the release below, which gives up ownership without moving the object.
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    // Keeps libcurl from using signals for its time-outs, which do not suit a process with several
    // threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->curlError);
    curl_easy_setopt(e, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // A 302 therefore arrives as an answered response with status 302, which success() does not
    // accept.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!request.caFile.empty())
        curl_easy_setopt(e, CURLOPT_CAINFO, request.caFile.c_str());
    // This machine is never reached through a proxy.
    curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(e, CURLOPT_USERAGENT, ("Morvane/" + version()).c_str());
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
    if (request.connectTimeout)
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, toMilliseconds(*request.connectTimeout));
    const double total =
        request.totalTimeout ? *request.totalTimeout : Settings::Instance().RequestTimeoutSeconds();
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, toMilliseconds(total));
    // Moved before the POSTFIELDS pointer is taken, since a short string changes its address when
    // moved. For a GET the body is kept here but not sent.
    t->requestBody = std::move(request.body);
    if (request.method == "GET") {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    } else {
        // A body is sent once: libcurl would send it again on a fresh connection when a reused
        // one dies before any answer, which may submit a run twice.
        curl_easy_setopt(e, CURLOPT_FRESH_CONNECT, 1L);
        curl_easy_setopt(e, CURLOPT_FORBID_REUSE, 1L);
        // CUSTOMREQUEST replaces just the verb: a "PUT" goes out like a POST under another name,
        // body included.
        if (request.method == "POST")
            curl_easy_setopt(e, CURLOPT_POST, 1L);
        else
            curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->requestBody.data());
        // The explicit size lets the body contain zero bytes, where libcurl would otherwise
        // measure it with strlen.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(t->requestBody.size()));
    }
    for (const auto& [name, value] : request.headers)
        t->headers = curl_slist_append(t->headers, (name + ": " + value).c_str());
    // A name with a colon and no value makes libcurl leave out a header that it would otherwise
    // add itself.
    t->headers = curl_slist_append(t->headers, "Expect:");
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);

    const uint64_t id = t->id;
    Impl::Pending& p = impl.pending[id];
    p.method = request.method;
    p.path = path;
    p.token = cancellation;
    Task<HttpResponse> task = p.promise.task();
    Impl* implPtr = impl_;
    p.cancelCallback = cancellation.onCancel([implPtr, id] { implPtr->cancel(id); });
    // Counted before the hand-over: the worker could otherwise finish and subtract first, wrapping
    // the unsigned count below 0.
    ++impl.onWorker;
    {
        std::lock_guard lock(impl.mutex);
        impl.toAdd.push_back(t.release());
    }
    impl.startWorker();
    impl.wake();
    return task;
}

} // namespace morvane::platform
