#include "editor/MapEditor.h"

MapEditor::MapEditor()
{
    name = "Tilemap editor state";
}
