/*
 * Builds a mailto link from the configured address, a fixed subject and the user's text, then
 * hands it to the platform to open. A failure to open ends in a log warning and is not reported to
 * the caller.
 */
#include "core/EmailHandler.h"

#include "engine/core/Log.h"
#include "engine/platform/AppConfig.h"
#include "engine/platform/Links.h"

namespace KidsAppPlugin {

std::string EmailHandler::MyEscapeUrl(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so bytes from 0x80 up give a table index of 0 to 15. "&" (0x26) becomes "%26".
    for (unsigned char c : text) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' ||
            c == '*') {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += "%20";
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string EmailHandler::SupportAddress() { return engine::AppConfig::GetString("app.supportEmail", "support@tinyvale.org"); }

std::string EmailHandler::SupportMailLink(const std::string& userMessage) {
    // Escaping keeps an "&" in the message from starting another mail field.
    return "mailto:" + SupportAddress() + "?subject=" + MyEscapeUrl(kSubject) + "&body=" + MyEscapeUrl(userMessage);
}

void EmailHandler::SendEmail(const std::string& userMessage) {
    if (!engine::Links::Open(SupportMailLink(userMessage))) engine::Log::Warning("The support mail could not be opened");
}

} // namespace KidsAppPlugin
