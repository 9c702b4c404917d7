// The three outside links come from the settings (content/settings.json or the profile's
// override); this copies them into GameConstants, where the link buttons read them. Values the
// settings leave empty keep what GameConstants already holds.
#pragma once

void ApplyLinkSettings();
