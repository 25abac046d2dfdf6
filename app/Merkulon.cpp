#include "Merkulon.h"
