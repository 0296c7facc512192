#include "engine/graphics/ShaderGLSL.h"
#include "engine/core/DebugManager.h"
#include "engine/graphics/GraphicsEngine.h"

namespace KestrelEngine
{
void ShaderGLSL::Init()
{
    program = vertexShader = fragmentShader = 0;
    vertexCompiled = fragmentCompiled = false;
}

std::string ShaderGLSL::ProgramKey(const std::string& vertexPath, const std::string& fragmentPath)
{
    return vertexPath + "\n" + fragmentPath;
}

bool ShaderGLSL::Load(std::string vertexPath, std::string fragmentPath)
{
    GraphicsEngine* graphics = GraphicsEngine::GetInstance();
    const auto cached = graphics->programCache.find(ProgramKey(vertexPath, fragmentPath));
    if (cached != graphics->programCache.end())
    {
        program = cached->second.program;
        vertexShader = cached->second.vertexShader;
        fragmentShader = cached->second.fragmentShader;
        return true;
    }
    if (!graphics->HasContext())
    {
        DebugManager::GetInstance()->Print("No GL context to build shaders " + vertexPath + " and " +
                                           fragmentPath);
        return false;
    }
    // Compiling and linking belong to the graphics layer; until it is in, nothing new is built.
    DebugManager::GetInstance()->Print("Proceeding to load shaders " + vertexPath + "and " + fragmentPath);
    return false;
}
} // namespace KestrelEngine
