#include "Window.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "Renderer.h"
#include "SoundSynth.h"
#include "TextRenderer.h"
#include "platform/Application.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/render/Screen.h"
#include "platform/services/Clipboard.h"
#include "platform/services/ScreenSleep.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/TextMeasurer.h"

namespace morvane::desktop {

using platform::Runtime;

namespace {

constexpr int kDefaultWidth = 540;
constexpr int kDefaultHeight = 960;
constexpr int kDefaultFrameRate = 60;

void logError(const std::string& what) {
    platform::Log::Write(platform::LogLevel::Error, what + ": " + SDL_GetError());
}

// A portrait window that fits the display: width × height scaled down to 90 % of its height.
void fitToDisplay(int& w, int& h) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0)
        return;
    const float limit = 0.9f * float(usable.h);
    if (float(h) > limit) {
        w = int(std::lround(float(w) * limit / float(h)));
        h = int(limit);
    }
}

// A screenshot named "*.png" (in any case) is written as PNG, any other as BMP.
bool isPngName(const std::string& path) {
    if (path.size() < 4)
        return false;
    std::string ext = path.substr(path.size() - 4);
    for (char& c : ext)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".png";
}

} // namespace

std::optional<platform::KeyCode> keyFromSdl(int sym, int scancode) {
    if (scancode == SDL_SCANCODE_GRAVE)
        return platform::KeyCode::BackQuote;
    switch (sym) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return platform::KeyCode::Escape;
    case SDLK_p:
        return platform::KeyCode::P;
    case SDLK_r:
        return platform::KeyCode::R;
    case SDLK_s:
        return platform::KeyCode::S;
    default:
        return std::nullopt;
    }
}

ViewRect fitView(int pixelsW, int pixelsH) {
    if (pixelsW <= 0 || pixelsH <= 0)
        return {};
    const double aspect =
        double(platform::Canvas::kReferenceWidth) / double(platform::Canvas::kReferenceHeight);
    ViewRect view{0, 0, pixelsW, pixelsH};
    if (double(pixelsW) > double(pixelsH) * aspect) // wider than the layout: bars left and right
        view.w = std::max(1, int(std::lround(double(pixelsH) * aspect)));
    else // narrower: bars above and below
        view.h = std::max(1, int(std::lround(double(pixelsW) / aspect)));
    view.x = (pixelsW - view.w) / 2;
    view.y = (pixelsH - view.h) / 2;
    return view;
}

platform::Vector2 windowToScreen(float x, float y, int windowW, int windowH, int pixelsW, int pixelsH,
                                 const ViewRect& view) {
    const float px = x * float(pixelsW) / float(std::max(1, windowW));
    const float py = y * float(pixelsH) / float(std::max(1, windowH));
    return {px - float(view.x), float(view.h) - (py - float(view.y))};
}

std::vector<platform::Vector2> pointerSteps(platform::Vector2 from, platform::Vector2 to, float maxStep) {
    const float length = platform::Vector2::Distance(from, to);
    const int count = maxStep > 0 && length > maxStep ? int(std::ceil(length / maxStep)) : 1;
    std::vector<platform::Vector2> steps;
    for (int i = 1; i < count; ++i)
        steps.push_back(from + (to - from) * (float(i) / float(count)));
    steps.push_back(to);
    return steps;
}

struct DesktopWindow::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool ttfStarted = false;
    std::unique_ptr<FontLibrary> fonts = std::make_unique<FontLibrary>();
    std::unique_ptr<TextRenderer> text;
    std::unique_ptr<SceneRenderer> scene;
    std::unique_ptr<SoundSynth> sound = std::make_unique<SoundSynth>();
    Runtime::HookId drawHook = 0;
    // Pointer events waiting for their frame (kind: 1 press, 0 move, -1 release); a move goes
    // from `from` to `at`.
    struct PointerEvent {
        int kind;
        platform::Vector2 at;
        platform::Vector2 from;
    };
    std::deque<PointerEvent> pointerEvents;
    bool pressFrameShown = true; // the frame after a press has shown the pointer still
    bool pressed = false;
    platform::Vector2 lastPointer;
    std::optional<platform::Vector2> given; // the last position handed to the game
    ViewRect view;
    bool minimised = false;
    bool pausedByFocus = false;
    bool screenSaverOff = false;
    int appliedRequestW = 0, appliedRequestH = 0;
    bool appliedFullScreen = false;
    // Typing for the focused input field, applied at the input step like the other widget events.
    struct TextEdit {
        enum Kind { Type, Backspace, Submit } kind;
        std::string text;
    };
    std::vector<TextEdit> edits;
    Runtime::HookId inputHook = 0;
    SDL_GameController* pad = nullptr;

    ~Impl();
    bool open();
    void pumpEvents();
    void onWindowEvent(const SDL_WindowEvent& e);
    void onPointer(float x, float y, int kind);
    float pointerStep() const;
    void releasePointerEvents();
    void syncScreen();
    void applyResolutionRequest();
    void applyScreenSleep();
    bool writeScreenshot(const std::string& path);
    void capFrame(Uint64 frameStart);
    void onKey(const SDL_KeyboardEvent& e);
    void applyEdits();
    void onPadAdded(int index);
    void onPadRemoved(SDL_JoystickID id);
    void readPad();
};

DesktopWindow::Impl::~Impl() {
    sound.reset();
    platform::TextMeasurer::Install(nullptr);
    platform::Clipboard::Instance().InstallSink(nullptr);
    if (drawHook)
        Runtime::Instance().removeStepHook(drawHook);
    if (inputHook)
        Runtime::Instance().removeStepHook(inputHook);
    if (pad)
        SDL_GameControllerClose(pad);
    scene.reset();
    text.reset();
    if (renderer)
        SDL_DestroyRenderer(renderer);
    if (window)
        SDL_DestroyWindow(window);
    fonts.reset(); // the fonts close before the font library stops
    if (ttfStarted)
        TTF_Quit();
    SDL_EnableScreenSaver();
    SDL_Quit();
}

bool DesktopWindow::Impl::open() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return logError("The window system did not start"), false;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // SDL falls back to an invisible window when the display cannot be reached; a run nobody
    // sees is better done headless, unless such a driver was asked for by name.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(asked && *asked)) {
        platform::Log::Write(platform::LogLevel::Error, "The display could not be reached");
        return false;
    }
    int w = kDefaultWidth, h = kDefaultHeight;
    fitToDisplay(w, h);
    window = SDL_CreateWindow("Morvane", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window)
        return logError("No window could be opened"), false;
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer)
        return logError("No renderer for the window"), false;
    ttfStarted = TTF_Init() == 0;
    if (!ttfStarted)
        logError("The font library did not start; texts are not drawn");
    if (ttfStarted && fonts->load()) {
        text = std::make_unique<TextRenderer>(renderer, *fonts);
        platform::TextMeasurer::Install(std::make_unique<FontMeasurer>(*fonts));
    }
    scene = std::make_unique<SceneRenderer>(renderer, text.get());
    drawHook = Runtime::Instance().addStepHook(platform::FrameStep::Draw, [this] { scene->draw(); });
    inputHook = Runtime::Instance().addStepHook(platform::FrameStep::Input, [this] { applyEdits(); });
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        platform::Log::Write(platform::LogLevel::Warning, std::string("No gamepads: ") + SDL_GetError());
    platform::Clipboard::Instance().InstallSink(
        [](const std::string& t) { return SDL_SetClipboardText(t.c_str()) == 0; });
    sound->open();
    syncScreen();
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    platform::Log::Write(platform::LogLevel::Debug,
                         std::string("Window: ") + SDL_GetCurrentVideoDriver() + " video, " +
                             (info.name ? info.name : "?") + " drawing, " +
                             std::to_string(platform::Screen::width()) + " x " +
                             std::to_string(platform::Screen::height()) + " pixels");
    applyScreenSleep();
    return true;
}

// Window pixels to the platform's screen pixels (origin bottom-left).
void DesktopWindow::Impl::onPointer(float x, float y, int kind) {
    int ww = 1, wh = 1, dw = 1, dh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GetRendererOutputSize(renderer, &dw, &dh);
    const platform::Vector2 p = windowToScreen(x, y, ww, wh, dw, dh, view);
    const platform::Vector2 before = pointerEvents.empty() ? given.value_or(p) : pointerEvents.back().at;
    lastPointer = p;
    if (kind == 0 && !pointerEvents.empty() && pointerEvents.back().kind == 0 &&
        platform::Vector2::Distance(pointerEvents.back().from, p) <= pointerStep()) {
        pointerEvents.back().at = p; // moves in a row fold into one as long as it stays a short step
        return;
    }
    if (kind != 0)
        pressed = kind > 0;
    pointerEvents.push_back({kind, p, before});
}

// The longest step the game is handed in one frame: a 24th of the view's shorter side, under a
// third of a block, so that every block the pointer crosses is under it in some frame.
float DesktopWindow::Impl::pointerStep() const {
    return std::max(1.0f, float(std::min(view.w, view.h)) / 24.0f);
}

// A frame gets one position of the pointer or one press or release, a press or release never
// shares its frame with a move before it, the frame after a press gets no move, and a long move
// is handed over in short steps, one a frame: the game sees where a press began, picks the
// pressed block, sees every block on the pointer's path in order, and sees over what the pointer
// was let go, however fast the pointer moves and however slowly the frames come.
void DesktopWindow::Impl::releasePointerEvents() {
    if (!pressFrameShown) {
        pressFrameShown = true;
        return;
    }
    if (pointerEvents.empty())
        return;
    const PointerEvent e = pointerEvents.front();
    if (e.kind == 0) {
        const platform::Vector2 step = pointerSteps(given.value_or(e.at), e.at, pointerStep()).front();
        platform::Input::QueuePointerMove(step);
        given = step;
        if (step == e.at)
            pointerEvents.pop_front();
        return;
    }
    if (e.kind > 0) {
        platform::Input::QueuePointerDown(e.at);
        pressFrameShown = false;
    } else {
        platform::Input::QueuePointerUp(e.at);
    }
    given = e.at;
    pointerEvents.pop_front();
}

void DesktopWindow::Impl::onWindowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
    case SDL_WINDOWEVENT_CLOSE:
        platform::Application::Quit();
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        minimised = true;
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
        minimised = false;
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        if (pressed) { // a press never ends without its release, or a drag would hang
            pointerEvents.push_back({-1, lastPointer, lastPointer});
            pressed = false;
        }
        // An application that runs in the background is not paused by leaving its window.
        if (!platform::Application::runInBackground() && !pausedByFocus) {
            pausedByFocus = true;
            Runtime::Instance().notifyApplicationPause(true);
        }
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        if (pausedByFocus)
            Runtime::Instance().notifyApplicationPause(false);
        pausedByFocus = false;
        break;
    default:
        break;
    }
}

void DesktopWindow::Impl::pumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            platform::Application::Quit();
            break;
        case SDL_WINDOWEVENT:
            onWindowEvent(e.window);
            break;
        case SDL_MOUSEMOTION:
            onPointer(float(e.motion.x), float(e.motion.y), 0);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT)
                onPointer(float(e.button.x), float(e.button.y), 1);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT)
                onPointer(float(e.button.x), float(e.button.y), -1);
            break;
        case SDL_KEYDOWN:
            onKey(e.key);
            break;
        case SDL_TEXTINPUT:
            edits.push_back({TextEdit::Type, e.text.text});
            break;
        case SDL_CONTROLLERDEVICEADDED:
            onPadAdded(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            onPadRemoved(e.cdevice.which);
            break;
        default:
            break;
        }
    }
    releasePointerEvents();
}

void DesktopWindow::Impl::onKey(const SDL_KeyboardEvent& e) {
    if (e.keysym.sym == SDLK_BACKSPACE)
        edits.push_back({TextEdit::Backspace, {}});
    else if (e.keysym.sym == SDLK_RETURN || e.keysym.sym == SDLK_KP_ENTER)
        edits.push_back({TextEdit::Submit, {}});
    if (!e.repeat)
        if (auto key = keyFromSdl(e.keysym.sym, e.keysym.scancode))
            platform::Input::QueueKeyDown(*key);
}

void DesktopWindow::Impl::applyEdits() {
    std::vector<TextEdit> pending;
    pending.swap(edits);
    for (const TextEdit& edit : pending) {
        platform::InputField* field = platform::EventSystem::Instance().focusedField();
        if (!field)
            return; // typing with no field focused goes nowhere
        if (edit.kind == TextEdit::Type)
            field->typeText(edit.text);
        else if (edit.kind == TextEdit::Backspace)
            field->backspace();
        else
            field->endEdit();
    }
}

void DesktopWindow::Impl::onPadAdded(int index) {
    if (!pad)
        pad = SDL_GameControllerOpen(index);
}

void DesktopWindow::Impl::onPadRemoved(SDL_JoystickID id) {
    if (!pad || SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) != id)
        return;
    SDL_GameControllerClose(pad);
    pad = nullptr;
    platform::ControllerInput::Reset();
}

// The first gamepad: the left stick or the pad's arrows move, A submits, B or Back resets.
void DesktopWindow::Impl::readPad() {
    if (!pad)
        return;
    auto axis = [&](SDL_GameControllerAxis a) {
        const float v = float(SDL_GameControllerGetAxis(pad, a)) / 32767.0f;
        return std::fabs(v) < 0.2f ? 0.0f : std::clamp(v, -1.0f, 1.0f);
    };
    auto button = [&](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(pad, b) != 0; };
    platform::Vector2 move{axis(SDL_CONTROLLER_AXIS_LEFTX), -axis(SDL_CONTROLLER_AXIS_LEFTY)};
    if (button(SDL_CONTROLLER_BUTTON_DPAD_LEFT) || button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT))
        move.x = button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) ? 1.0f : -1.0f;
    if (button(SDL_CONTROLLER_BUTTON_DPAD_UP) || button(SDL_CONTROLLER_BUTTON_DPAD_DOWN))
        move.y = button(SDL_CONTROLLER_BUTTON_DPAD_UP) ? 1.0f : -1.0f;
    platform::ControllerInput::SetValue("Move", move);
    platform::ControllerInput::SetPressed("Submit", button(SDL_CONTROLLER_BUTTON_A));
    platform::ControllerInput::SetPressed("Reset", button(SDL_CONTROLLER_BUTTON_B) ||
                                                       button(SDL_CONTROLLER_BUTTON_BACK));
}

// The platform's screen is the view: the layout's aspect fitted into the drawable area, bars
// around it; the safe area is all of it.
void DesktopWindow::Impl::syncScreen() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    if (w <= 0 || h <= 0)
        return;
    view = fitView(w, h);
    // Set every frame: SDL puts the viewport back to the whole window when its size changes.
    const SDL_Rect viewport{view.x, view.y, view.w, view.h};
    SDL_RenderSetViewport(renderer, &viewport);
    auto& screen = platform::Screen::Instance();
    if (screen.width() != view.w || screen.height() != view.h) {
        screen.SetSize(view.w, view.h);
        screen.SetSafeArea({0, 0, float(view.w), float(view.h)});
        platform::Log::Write(platform::LogLevel::Debug,
                             "Window: " + std::to_string(w) + " x " + std::to_string(h) + ", the view " +
                                 std::to_string(view.w) + " x " + std::to_string(view.h));
    }
}

void DesktopWindow::Impl::applyResolutionRequest() {
    const auto& screen = platform::Screen::Instance();
    int w = screen.requestedWidth(), h = screen.requestedHeight();
    const bool full = screen.requestedFullScreen();
    if (w <= 0 || h <= 0 || (w == appliedRequestW && h == appliedRequestH && full == appliedFullScreen))
        return;
    appliedRequestW = w, appliedRequestH = h, appliedFullScreen = full;
    SDL_SetWindowFullscreen(window, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!full) {
        fitToDisplay(w, h);
        SDL_SetWindowSize(window, w, h);
    }
}

void DesktopWindow::Impl::applyScreenSleep() {
    const bool off = platform::ScreenSleep::Instance().Timeout() == platform::SleepTimeout::NeverSleep;
    if (off == screenSaverOff && SDL_IsScreenSaverEnabled() == (off ? SDL_FALSE : SDL_TRUE))
        return;
    screenSaverOff = off;
    if (off)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

bool DesktopWindow::Impl::writeScreenshot(const std::string& path) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot)
        return logError("No memory for the screenshot"), false;
    // The whole window, bars included.
    SDL_RenderSetViewport(renderer, nullptr);
    bool ok =
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
    const SDL_Rect viewport{view.x, view.y, view.w, view.h};
    SDL_RenderSetViewport(renderer, &viewport);
    if (!ok)
        logError("The frame could not be read back");
    if (ok && (isPngName(path) ? IMG_SavePNG(shot, path.c_str()) : SDL_SaveBMP(shot, path.c_str())) != 0) {
        logError("The screenshot could not be written to " + path);
        ok = false;
    }
    SDL_FreeSurface(shot);
    return ok;
}

void DesktopWindow::Impl::capFrame(Uint64 frameStart) {
    const int fps = platform::Application::targetFrameRate() > 0 ? platform::Application::targetFrameRate()
                                                                 : kDefaultFrameRate;
    const double spent =
        double(SDL_GetPerformanceCounter() - frameStart) / double(SDL_GetPerformanceFrequency());
    const double left = 1.0 / fps - spent;
    if (left > 0.001)
        SDL_Delay(Uint32(left * 1000.0));
}

std::unique_ptr<DesktopWindow> DesktopWindow::Open() {
    auto impl = std::make_unique<Impl>();
    if (!impl->open())
        return nullptr;
    return std::unique_ptr<DesktopWindow>(new DesktopWindow(std::move(impl)));
}

DesktopWindow::DesktopWindow(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
DesktopWindow::~DesktopWindow() = default;

DesktopWindow::RunResult DesktopWindow::Run(long maxFrames, const std::string& screenshotPath,
                                            const std::function<bool()>& done,
                                            const std::function<bool()>& shotDue) {
    Runtime& rt = Runtime::Instance();
    RunResult result;
    Uint64 last = SDL_GetPerformanceCounter();
    double measured = Runtime::kDefaultStep;
    while (!rt.quitRequested() && (maxFrames < 0 || result.frames < maxFrames)) {
        const Uint64 start = SDL_GetPerformanceCounter();
        impl_->pumpEvents();
        impl_->readPad();
        impl_->syncScreen();
        impl_->applyResolutionRequest();
        impl_->applyScreenSleep();
        if (impl_->minimised && !platform::Application::runInBackground()) {
            SDL_Delay(50); // nothing to show: wait for the window to come back
            last = SDL_GetPerformanceCounter();
            continue;
        }
        rt.stepMeasured(measured); // the draw step paints the frame
        ++result.frames;
        impl_->sound->update();
        bool lastFrame =
            rt.quitRequested() || (maxFrames >= 0 && result.frames >= maxFrames) || (done && done());
        if (shotDue) {
            if (shotDue() && !screenshotPath.empty()) {
                result.screenshotWritten = impl_->writeScreenshot(screenshotPath);
                lastFrame = true;
            }
        } else if (lastFrame && !screenshotPath.empty()) {
            result.screenshotWritten = impl_->writeScreenshot(screenshotPath);
        }
        SDL_RenderPresent(impl_->renderer);
        impl_->capFrame(start);
        const Uint64 now = SDL_GetPerformanceCounter();
        measured = double(now - last) / double(SDL_GetPerformanceFrequency());
        last = now;
        if (lastFrame)
            break;
    }
    return result;
}

} // namespace morvane::desktop
