/*
 * Registers a TextMesh on Awake and unregisters it on OnDestroy, also run by the destructor before
 * deletion.
 */
#include "platform/render/TextMesh.h"

#include "platform/render/Registry.h"

namespace mvz {

TextMesh::~TextMesh() { OnDestroy(); }

const std::vector<TextMesh*>& TextMesh::all() { return Registry<TextMesh>::all(); }

void TextMesh::Awake() { Registry<TextMesh>::add(this); }

void TextMesh::OnDestroy() { Registry<TextMesh>::remove(this); }

}  // namespace mvz
