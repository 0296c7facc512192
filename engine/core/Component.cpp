#include "engine/core/Component.h"

namespace KestrelEngine
{
bool Component::Inspect(GameObject* /*object*/)
{
    return true;
}
} // namespace KestrelEngine
