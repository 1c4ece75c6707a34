#pragma once

// Whether the opener makes itself the screen's delegate: the application delegate for the
// home menu's screens, the user menu for its sign-in screen. The maker is handed the
// opener's requests.
enum class ScreenDelegate { None, Opener };
