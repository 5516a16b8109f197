#pragma once
// Tells the connections about the program's draw database: its data sources ("zorvy" and "Tkp"), the
// embedded file that stands in when the ODBC configuration lacks them, and the tables with the shipped
// draw history that an empty database gets on first use.

namespace zorvy {

// Registers the draw database with the connections; to be called before any connection opens (the
// program's start does). Calling it again changes nothing.
void RegisterDrawDatabase();

} // namespace zorvy
