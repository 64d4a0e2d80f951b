#include "platform/help.h"
