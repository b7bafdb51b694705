#include "screens/RestartMenu.h"
