// A plain object that opens the outside links; the main menu's more-games button uses it.
#pragma once

class AndroidStoreManager {
  public:
    static AndroidStoreManager* instance;

    // The one instance, made on first use and kept for the rest of the run.
    static AndroidStoreManager* GetInstance();

    void OpenMoreAppsLink();
    void OpenRateUsLink();
    void OpenPrivacyLink();
};
