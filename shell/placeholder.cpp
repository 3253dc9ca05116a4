// Keeps the book library non-empty while its folders are being filled; remove
// once shell/ has units of its own.
namespace book {
int placeholderUnit() { return 0; }
}  // namespace book
