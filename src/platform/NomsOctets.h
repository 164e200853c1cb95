#pragma once
// File names are bytes: a folder listing or a command line can hand over any byte but '/' and
// NUL, in any encoding (a name copied from a stick formatted elsewhere is often Latin-1). They go
// to the file system as they came; only where a person reads them are they made printable.
#include <string>
#include <string_view>

// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates, at most U+10FFFF).
bool Utf8Valide(std::string_view t);

// The name as one printable line that tells every name apart: valid UTF-8 stays as it is, but a
// byte outside valid UTF-8, a control character (C0, DEL, C1) and the backslash itself are
// written \xNN (two capital hex digits). Two different names never read alike, and a name that
// needs nothing is unchanged.
std::string NomLisible(std::string_view nom);
