#include "engine/graphics/Camera.h"
