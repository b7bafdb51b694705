#include "screens/InGameMainUI.h"
