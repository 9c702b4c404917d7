// A plain object that opens the outside links; the main menu's more-games button uses it.
//
// Scripts reach its links as class-level operations (AndroidStoreManager.OpenMoreAppsLink()),
// each through the one instance.
#pragma once

#include "engine/core/TypeDecl.h"

class AndroidStoreManager {
    REFLECT_CLASS(AndroidStoreManager)
  public:
    static AndroidStoreManager* instance;

    // The one instance, made on first use and kept for the rest of the run.
    static AndroidStoreManager* GetInstance();

    void OpenMoreAppsLink();
    void OpenRateUsLink();
    void OpenPrivacyLink();
};
