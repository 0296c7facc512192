// Game-side start-up hooks are registered here.
namespace
{
}
