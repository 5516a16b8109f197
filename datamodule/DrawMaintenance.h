#pragma once
// What the data-maintenance window asks of the draw tables it edits: whether an issue is stored already,
// and the blue-ball fill, where draws still without their blue ball take it, and the prize columns they
// miss, from the blue-ball table FL_issue of the same issue.
#include <cstdint>
#include <string>

namespace zorvy {

class TADOConnection;
class TADOQuery;
class TDataSet;

// Whether LotteryIssue on connection holds a draw of lottery with issue; raises the driver's error.
bool IsDrawStored(TADOConnection* connection, int64_t lottery, const std::string& issue);
// Whether LotteryIssue on connection holds the current row of draws (a query over LotteryIssue) as it
// stands: a draw of its lottery and issue whose every column is alike; raises the driver's error.
bool IsDrawStoredAs(TADOConnection* connection, TDataSet* draws);

// Fills every draw of draws whose ResultB1 is empty from blueBalls, a query over FL_issue with the
// parameter Lotissue; a draw the table does not hold stays as it is. Each filled draw is posted, so its
// checks (BeforePost) and the driver may raise: the fill stops there with the error, and the draws
// filled before it stay saved. Answers how many draws lacked their blue ball.
int FillBlueBalls(TADOQuery* draws, TADOQuery* blueBalls);

} // namespace zorvy
