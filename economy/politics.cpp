#include "economy/politics.h"

politic_state politics;
