#pragma once
#include <string>

#include "engine/core/Component.h"

namespace KidsAppPlugin {

// Opens the device's mail app with a message to the app's support address.
class EmailHandler : public engine::Component {
public:
    static constexpr const char* kSubject = "FeedBack - Tinyvale Games";

    static void SendEmail(const std::string& userMessage);
    // The mailto: link SendEmail opens.
    static std::string SupportMailLink(const std::string& userMessage);
    // Form-style escaping with spaces as "%20" (mail apps show a "+" as it stands).
    static std::string MyEscapeUrl(const std::string& url);
    // The support address: the "app.supportEmail" setting.
    static std::string SupportAddress();
};

} // namespace KidsAppPlugin
