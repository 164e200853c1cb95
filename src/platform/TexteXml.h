#pragma once
// Texts written into XML and HTML documents (the chronogram's SVG, the grader's report).
#include <string>
#include <string_view>

// The text as character data or an attribute value: & < > " ' as entities, and the control
// characters XML does not allow (every byte below 0x20 but tab, line feed and carriage return)
// left out.
std::string EchapperXml(std::string_view texte);
