#pragma once
// The focus of the keyboard among the buttons of the screen: which one a press of Enter would
// press, and where an arrow moves it. Pure logic over the buttons' rectangles; the navigation
// feature feeds it the shown buttons every frame and draws the highlight.

#include "app/shell/FormWidgets.h"

#include <string>
#include <vector>

namespace app {

enum class FocusMove { Up, Down, Left, Right };

class KeyFocus {
 public:
  // Keeps the focus on the button it was on when that button is still there; else (a first
  // frame, a popup opened or closed) it goes to the screen's first choice: Play when shown,
  // else the first button. Empty `buttons`: no focus.
  void Follow(const std::vector<FormButton>& buttons);
  // Moves to the nearest button whose centre lies that way, a button level with this one (in its
  // row for Left and Right, its column for Up and Down) first; distance across the way counts
  // double. Stays when no button lies that way.
  void Move(FocusMove move, const std::vector<FormButton>& buttons);

  // The focused button's path; empty when there is none.
  const std::string& Path() const { return _path; }

 private:
  std::string _path;
};

}  // namespace app
