#pragma once
// The module's reference tables the quote parsers read (months, markets,
// time zones, currencies, the tests' sectors), as a fetch needs them.

void LoadQuoteTables();
