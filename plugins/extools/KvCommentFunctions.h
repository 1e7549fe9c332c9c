#pragma once
// The comment functions that scripts and other modules call by name: make a comment at a
// point or by dragging, list, delete and change the text of comments.
class KvResbuf;

namespace extools {

bool DrawCommentFunction(const KvResbuf* input, KvResbuf* output);
bool DrawComment2Function(const KvResbuf* input, KvResbuf* output);
bool GetAllCommentFunction(const KvResbuf* input, KvResbuf* output);
bool DeleteAllCommentFunction(const KvResbuf* input, KvResbuf* output);
// Which comment it should delete is not settled: it reads nothing and answers false.
bool DeleteCommentFunction(const KvResbuf* input, KvResbuf* output);
bool SetCommentTextFunction(const KvResbuf* input, KvResbuf* output);

}  // namespace extools
