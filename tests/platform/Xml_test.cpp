/*
 * Checks that EchapperXml turns the five markup characters into entities, drops control characters
 * other than tab and line ends, and keeps UTF-8 bytes.
 */
#include "platform/TexteXml.h"

#include <gtest/gtest.h>

TEST(TexteXml, EntitesEtCaracteresDeControle) {
  const struct {
    std::string texte, attendu;
  } cas[] = {
      {"Verin1", "Verin1"},
      {"a<b & c>\"d\" 'e'", "a&lt;b &amp; c&gt;&quot;d&quot; &#39;e&#39;"},
      {"x\x01y\x1Fz", "xyz"},
      {"un\ttab\nune ligne\r", "un\ttab\nune ligne\r"},
      {"\xC3\xA9tape", "\xC3\xA9tape"},
  };
  for (const auto& c : cas) EXPECT_EQ(EchapperXml(c.texte), c.attendu) << c.texte;
}
