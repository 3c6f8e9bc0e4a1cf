#pragma once

// App flags derived from the remote configuration.
class AppInfoHandler {
public:
    // The remote "CountryCheck" flag, which selects the mediation ad route; false without a manager.
    static bool IsCountryRussia();
};
