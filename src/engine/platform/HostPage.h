#pragma once
// What the game asks of the web page that hosts it, when it runs in a browser. Everywhere
// else these do nothing (and SaveLockHeld answers true): a desktop game has no page.
//
// The page (web/trevo-page.js) mounts the browser's storage at the save folder before the
// game starts and copies the folder into the storage after each completed save; only one tab
// of the page at a time holds the right to save.

namespace engine::host {

// A save of the settings file has completed: the page copies the save folder into the
// browser's storage (soon; several saves in a row make one copy).
void SaveCompleted();
// Whether this page may write the save folder: false in a second tab of the same page, and
// when the browser's storage can not be used (a private window); the game then plays without
// saving.
bool SaveLockHeld();
// Whether the game runs in a browser page.
bool InBrowser();

}  // namespace engine::host
