#include "standin/demo.h"

void DemoUtilities() {}
