/*
 * Exposes the table of piece templates to reflection as "pieces".
 */
#include "game/board/PiecesData.h"

#include "engine/reflect/ClassBuilder.h"

namespace game {

void PiecesData::Reflect(engine::ClassBuilder<PiecesData>& c) { c.Field("pieces", &PiecesData::pieces); }

}  // namespace game
