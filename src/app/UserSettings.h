#pragma once
// The user's settings: ~/.config/morvik/morvik.ini (or under $XDG_CONFIG_HOME),
// beside a catalogue kept in the user's folder. The recent files and the language
// the window speaks are kept there.

#include <QSettings>
#include <memory>

namespace morvik {

std::unique_ptr<QSettings> userSettings();

}  // namespace morvik
