// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/PageSettings.h"

namespace brevane::roster {

namespace {

// Keeps the two page settings as integers: load starts from the defaults and takes over a stored
// value only if it is present and in range.
constexpr std::string_view kFooter = "Footer";
constexpr std::string_view kNewPageAt = "NewPageAt";

} // namespace

PageSettings PageSettings::load(const SettingsStore& store) {
    PageSettings settings;
    if (const std::optional<int> footer = store.readInt(kPages, kFooter);
        footer && (*footer == 0 || *footer == 1))
        settings.footer = *footer == 1;
    // A NewPageAt value above 2 would be saved but read back as the default, so this bound must
    // grow with the enum.
    if (const std::optional<int> rule = store.readInt(kPages, kNewPageAt); rule && *rule >= 0 && *rule <= 2)
        settings.newPageAt = static_cast<document::CDoc::NewPageAt>(*rule);
    return settings;
}

void PageSettings::save(SettingsStore& store) const {
    store.writeInt(kPages, kFooter, footer ? 1 : 0);
    store.writeInt(kPages, kNewPageAt, static_cast<int>(newPageAt));
}

} // namespace brevane::roster
