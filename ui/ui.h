// The whole platform layer.
#pragma once

#include "ui/application.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/graphics.h"
#include "ui/menus.h"
#include "ui/types.h"
