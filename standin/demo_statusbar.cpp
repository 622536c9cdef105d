#include "standin/demo.h"

void DemoStatusBar() {}
