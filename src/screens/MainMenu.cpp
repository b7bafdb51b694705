#include "screens/MainMenu.h"
