// Keeps the game library non-empty while its first sources are written.
namespace game {}
