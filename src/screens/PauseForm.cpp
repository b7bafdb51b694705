#include "screens/PauseForm.h"
