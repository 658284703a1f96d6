/*
 * The base meshing() only throws, so a working mesher must override it.
 */
#include "core/meshing/AMeshingTool.h"

#include "core/tools/Exceptions.h"

ReachPtr AMeshingTool::meshing(ReachPtr, const MeshingOptions&)
{
    throw NotImplementedMethodeError::of(*this, QStringLiteral("meshing"));
}
