#pragma once
// Stand-in of the hall's component library Brivant.dll: the XML parser component (0x461) over
// pugixml, offered in the component catalogue of platform/lumora.
//
//   brivant::Install();                                   // the hall program or a test fixture
//   Rivlo::IXmlParserComponent* parser = brivant::CreateXmlParser();   // direct, for fuzzing
//   parser->AddReference(0); ... parser->ReleaseReference();
#include <cstddef>

#include "platform/sdk/IXmlParserComponent.h"

namespace brivant {

// A new parser with no reference yet; the first AddReference takes one, the last
// ReleaseReference destroys it.
Rivlo::IXmlParserComponent* CreateXmlParser();

// Registers the parser under its id and installs "Brivant.dll" in the process's library table;
// Uninstall undoes both.
void Install();
void Uninstall();

// Parsers alive now; a test's teardown finds the ones never released.
size_t LiveParserCount();

}  // namespace brivant
