#pragma once
// Every clip class of the book, registered by clip type. Types left out run as
// plain timelines.
namespace rt {
class ClipFactory;
}

namespace book {

void registerBook(rt::ClipFactory& factory);

}  // namespace book
