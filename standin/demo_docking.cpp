#include "standin/demo.h"

void DemoDocking() {}
