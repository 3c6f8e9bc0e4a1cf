/*
 * Answers what the program is running on and keeps a few switches for the running app, such as
 * vibration, frame rate, screen sleep and quitting. Model, kind and language come from AppConfig
 * first, then from the system or a fixed answer. The switches live in one DeviceState reached
 * through S(), and Reset puts it back to its defaults except for the open gamepad.
 */
#include "engine/platform/Device.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/AppConfig.h"
#include "engine/platform/Files.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>
#include <map>
#include <optional>

namespace engine {
namespace {

struct DeviceState {
    // The duration and count record what was asked for, whether or not a gamepad rumbled.
    int lastVibration = 0;
    int vibrations = 0;
    bool warnedNoRumble = false;
    // Empty means the setting decides; once set, this value wins until Reset.
    std::optional<int> targetFrameRate;
    bool neverSleep = false;
    bool multiTouch = true;
    bool quit = false;
    SDL_GameController* pad = nullptr;
};

DeviceState& S() {
    static DeviceState s;
    return s;
}

// The casts matter because std::isspace is undefined for negative char values.
std::string Trim(std::string s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
    size_t start = 0;
    while (start < s.size() && std::isspace(static_cast<unsigned char>(s[start]))) ++start;
    return s.substr(start);
}

// The first gamepad that can rumble, opened once and kept while it stays attached.
SDL_GameController* RumblePad() {
    // Without the controller subsystem there is nothing to open, and vibration falls back to the
    // log line.
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return nullptr;
    auto& pad = S().pad;
    if (pad && SDL_GameControllerGetAttached(pad)) return pad;
    pad = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* c = SDL_GameControllerOpen(i);
        if (!c) continue;
        // `pad` is a reference into the shared state, so this also remembers the gamepad for the
        // next call and for CancelVibration.
        if (SDL_GameControllerHasRumble(c)) return pad = c;
        // Gives back the handle just opened, or each search would leave another one open.
        SDL_GameControllerClose(c);
    }
    return nullptr;
}

std::string LocaleCode() {
    for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (!v || !*v) continue;
        std::string s(v);
        // Cuts off further languages, region, encoding and variant: "pt_BR.UTF-8" gives "pt",
        // "de:en" gives "de" and "C.UTF-8" gives "C". If nothing is left, the next variable is
        // tried.
        s = s.substr(0, s.find_first_of(":._@"));
        if (s == "C" || s == "POSIX") return "en";
        if (!s.empty()) return s;
    }
    return "en";
}

} // namespace

// Kind compares the device.kind setting with these names, so changing one changes what the
// settings file must say.
const char* DeviceKindName(DeviceKind kind) {
    switch (kind) {
    case DeviceKind::Unknown: return "Unknown";
    case DeviceKind::Handheld: return "Handheld";
    case DeviceKind::Console: return "Console";
    case DeviceKind::Desktop: return "Desktop";
    }
    return "Unknown";
}

void Device::Vibrate(int milliseconds) {
    // Zero and negative durations are dropped before they are counted.
    if (milliseconds <= 0) return;
    auto& s = S();
    s.lastVibration = milliseconds;
    ++s.vibrations;
    if (SDL_GameController* pad = RumblePad()) {
        // SDL returns 0 on success. A failed rumble goes on to the same one-time message as a
        // missing gamepad.
        if (SDL_GameControllerRumble(pad, 0xC000, 0xC000, static_cast<Uint32>(milliseconds)) == 0) return;
    }
    if (!s.warnedNoRumble) {
        s.warnedNoRumble = true;
        Log::Info("Vibration requested, but no gamepad with rumble is connected; vibrations are skipped");
    }
}

void Device::CancelVibration() {
    // Uses the remembered gamepad and does not search for one, since Vibrate rumbles no other. The
    // record of past requests stays as it is.
    if (S().pad && SDL_GameControllerGetAttached(S().pad)) SDL_GameControllerRumble(S().pad, 0, 0, 0);
}

int Device::LastVibrationMs() { return S().lastVibration; }
int Device::VibrationCount() { return S().vibrations; }

std::string Device::Model() {
    std::string model = AppConfig::GetString("device.model");
    if (!model.empty()) return model;
    const char* dmi = "/sys/devices/virtual/dmi/id/product_name";
    // A missing or blank file falls through to the fixed name. The text is trimmed because such
    // files end in a line break.
    if (Files::IsFile(dmi))
        if (auto text = Files::ReadText(dmi); text && !Trim(*text).empty()) return Trim(*text);
    return "Desktop PC";
}

DeviceKind Device::Kind() {
    std::string kind = AppConfig::GetString("device.kind");
    for (DeviceKind k : {DeviceKind::Unknown, DeviceKind::Handheld, DeviceKind::Console, DeviceKind::Desktop})
        if (kind == DeviceKindName(k)) return k;
    if (!kind.empty()) Log::Warning("Setting device.kind is not a device kind; Desktop is used");
    return DeviceKind::Desktop;
}

std::string Device::LanguageCode() {
    std::string code = AppConfig::GetString("device.language");
    if (code.empty()) code = LocaleCode();
    for (auto& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Leaves the bare language: "pt-BR" was lowered to "pt-br" and becomes "pt".
    return code.substr(0, code.find_first_of("-_"));
}

std::string Device::LanguageName(const std::string& code) {
    static const std::map<std::string, std::string> names = {
        {"ar", "Arabic"},   {"zh", "Chinese"},    {"cs", "Czech"},   {"da", "Danish"},    {"nl", "Dutch"},
        {"en", "English"},  {"fi", "Finnish"},    {"fr", "French"},  {"de", "German"},    {"el", "Greek"},
        {"he", "Hebrew"},   {"hi", "Hindi"},      {"hu", "Hungarian"}, {"id", "Indonesian"}, {"it", "Italian"},
        {"ja", "Japanese"}, {"ko", "Korean"},     {"nb", "Norwegian"}, {"no", "Norwegian"}, {"pl", "Polish"},
        {"pt", "Portuguese"}, {"ro", "Romanian"}, {"ru", "Russian"}, {"es", "Spanish"},   {"sv", "Swedish"},
        {"th", "Thai"},     {"tr", "Turkish"},    {"uk", "Ukrainian"}, {"vi", "Vietnamese"},
    };
    // Codes must be lower case and without a region, as LanguageCode returns them.
    auto it = names.find(code);
    return it == names.end() ? "Unknown" : it->second;
}

std::string Device::SystemLanguage() { return LanguageName(LanguageCode()); }

std::string Device::AppIdentifier() { return AppConfig::GetString("app.identifier", "org.tinyvale.app"); }
std::string Device::AppVersion() { return AppConfig::GetString("app.version", "1.0.0"); }

// Zero and negative rates are all stored as -1.
void Device::SetTargetFrameRate(int fps) { S().targetFrameRate = fps <= 0 ? -1 : fps; }
int Device::TargetFrameRate() {
    if (S().targetFrameRate) return *S().targetFrameRate;
    // A missing setting, or one outside -1..1000, gives 60.
    return static_cast<int>(AppConfig::GetIntIn("app.targetFrameRate", 60, -1, 1000));
}

void Device::SetScreenNeverSleeps(bool neverSleep) {
    S().neverSleep = neverSleep;
    // SDL's screen saver calls need the video subsystem; before it starts, only the flag is kept.
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        if (neverSleep) SDL_DisableScreenSaver();
        else SDL_EnableScreenSaver();
    }
}
bool Device::ScreenNeverSleeps() { return S().neverSleep; }

void Device::SetMultiTouchEnabled(bool enabled) { S().multiTouch = enabled; }
bool Device::MultiTouchEnabled() { return S().multiTouch; }

void Device::RequestQuit() {
    // Set even when no engine exists, so QuitRequested still reports the request. It stays set
    // until Reset.
    S().quit = true;
    if (Engine* e = Engine::Instance()) e->Quit();
}
bool Device::QuitRequested() { return S().quit; }

void Device::Reset() {
    // Carried over the reset because it is an open SDL handle; clearing it would lose the only
    // reference kept here.
    SDL_GameController* pad = S().pad;
    S() = DeviceState{};
    S().pad = pad;
}

} // namespace engine
