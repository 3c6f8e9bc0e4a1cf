#pragma once

namespace Tinyvale::Games {

// The dress-up family: tap dress-up, mix and match, dress-up friends and the sticker book.
void RegisterDressUpGames();

} // namespace Tinyvale::Games
