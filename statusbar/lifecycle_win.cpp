/*
 * Holds the one bar state that the statusbar files share.
 */
#include "statusbar/statusbar.h"

StatusBarState InfoStatusBar;

void ClearStatusBar() {}
