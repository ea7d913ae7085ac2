/*
 * Turns one request into an outcome, a payload and a log text. HandleRequest turns away unknown
 * codes, then answers a busy fault, then refuses unexpected payload, and only then acts on the
 * request. Open binds the session to a channel, which Status, Send and Receive require; Send
 * queues command replies in the session and Receive hands them out. Nothing here sleeps: a wait is
 * returned as a number for the caller to carry out.
 */
#include "RequestHandler.h"

#include <algorithm>

#include "CommandReplies.h"
#include "JobRequests.h"

#include "../control/Numbers.h"
#include "../model/ReportedStatus.h"
#include "../reply/StatusReply.h"

namespace vigsim::printer {
namespace {

std::vector<std::uint8_t> RandomBytes(std::mt19937& random, std::size_t count)
{
    std::vector<std::uint8_t> bytes(count);
    for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(random() & 0xFF);
    return bytes;
}

std::vector<std::uint8_t> RandomText(std::mt19937& random, std::size_t count)
{
    std::vector<std::uint8_t> bytes(count);
    // The remainder is 0 to 0x5E, so the bytes run from 0x20 to 0x7E, the printable ASCII
    // characters.
    for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(0x20 + random() % 0x5F);
    return bytes;
}

// From 1 to 64, never 0, so that a bad reply cannot look like an empty one.
std::size_t RandomLength(std::mt19937& random) { return 1 + random() % 64; }

std::string Bytes(std::size_t n) { return std::to_string(n) + " bytes"; }

// The session keeps the channel's number, not a pointer, and looks it up for each request. A
// channel the printer no longer has therefore counts as not open.
const Channel* BoundChannel(const SimPrinter& printer, const Session& session)
{
    return session.channel ? FindChannel(printer, *session.channel) : nullptr;
}

Answer Status(SimPrinter& printer, Session& session, FaultKind fault, std::mt19937& random)
{
    const Channel* channel = BoundChannel(printer, session);
    if (channel == nullptr) return MakeAnswer(wire::Outcome::NotOpen, "status without an open channel");
    const std::string on = "status on " + HexNumber(channel->number, 1);
    if (fault == FaultKind::Empty) return MakeAnswer(wire::Outcome::Nothing, on + " -> no status (fault empty)");
    if (fault == FaultKind::BadReply) {
        std::vector<std::uint8_t> junk = RandomBytes(random, RandomLength(random));
        std::string log = on + " -> " + Bytes(junk.size()) + " of random (fault badreply)";
        return MakeAnswer(wire::Outcome::Ok, std::move(log), std::move(junk));
    }
    // The status is encoded in the bound channel's format, so the same printer state can give
    // different bytes on another channel.
    std::vector<std::uint8_t> reply = EncodeStatusReply(ReportedStatus(printer), channel->format);
    std::string log = on + " -> " + Bytes(reply.size()) + " " + std::string(FormatName(channel->format));
    return MakeAnswer(wire::Outcome::Ok, std::move(log), std::move(reply));
}

Answer Send(SimPrinter& printer, Session& session, std::span<const std::uint8_t> payload, FaultKind fault,
            std::mt19937& random)
{
    const Channel* channel = BoundChannel(printer, session);
    if (channel == nullptr) return MakeAnswer(wire::Outcome::NotOpen, "send without an open channel");
    if (payload.empty()) return MakeAnswer(wire::Outcome::BadRequest, "send without bytes");
    // The command is carried out and remembered before the fault is looked at, so under "empty" or
    // "badreply" the printer has still acted on it.
    CommandOutcome outcome = AnswerCommand(printer, channel->format, payload);
    RememberCommand(printer, outcome.description);
    std::string log = "command on " + HexNumber(channel->number, 1) + ": " + outcome.description;
    // Random bytes replace a reply that exists; a command without a reply still gets none.
    if (outcome.reply && fault == FaultKind::BadReply) outcome.reply = RandomBytes(random, RandomLength(random));
    // When 16 replies are waiting, a further one is dropped. The request is still answered Ok, and
    // the log line then lacks the "queued" part.
    if (outcome.reply && fault != FaultKind::Empty && session.replies.size() < kMaxQueuedReplies) {
        log += " -> reply of " + Bytes(outcome.reply->size()) + " queued";
        session.replies.push_back(std::move(*outcome.reply));
    }
    return MakeAnswer(wire::Outcome::Ok, log);
}

Answer Receive(SimPrinter& printer, Session& session, std::span<const std::uint8_t> payload, FaultKind fault)
{
    const std::optional<std::uint32_t> wait = wire::ReadLe32(payload, 0);
    if (!wait || payload.size() != 4) return MakeAnswer(wire::Outcome::BadRequest, "receive without a time-out");
    if (BoundChannel(printer, session) == nullptr) return MakeAnswer(wire::Outcome::NotOpen, "receive without an open channel");
    // Under "empty" the queue is left alone, so a waiting reply can still be fetched by a later
    // Receive, and the answer goes out without a wait.
    if (session.replies.empty() || fault == FaultKind::Empty) {
        Answer answer = MakeAnswer(wire::Outcome::Nothing, "receive -> nothing to give");
        // The client's time-out is capped. Nothing can cut this wait short by queuing a reply,
        // because a session's requests are handled one after another.
        if (fault != FaultKind::Empty) answer.waitMs = std::min(*wait, wire::kMaxReceiveWaitMs);
        return answer;
    }
    std::vector<std::uint8_t> reply = std::move(session.replies.front());
    session.replies.pop_front();
    std::string log = "receive -> " + Bytes(reply.size());
    return MakeAnswer(wire::Outcome::Ok, std::move(log), std::move(reply));
}

} // namespace

Answer MakeAnswer(wire::Outcome outcome, std::string log, std::vector<std::uint8_t> payload)
{
    Answer answer;
    answer.outcome = outcome;
    answer.payload = std::move(payload);
    answer.log = std::move(log);
    return answer;
}

Answer HandleRequest(SimPrinter& printer, Session& session, std::uint8_t code, std::span<const std::uint8_t> payload,
                     FaultKind fault, std::mt19937& random)
{
    ++printer.requestCount;
    if (!wire::IsKnownOp(code)) return MakeAnswer(wire::Outcome::BadRequest, "unknown request " + HexByte(code));
    const auto op = static_cast<wire::Op>(code);
    const std::string name(wire::OpName(op));
    // Comes before the payload check and the switch, so a busy printer leaves the session and its
    // queue untouched, even for a malformed request.
    if (fault == FaultKind::Busy) return MakeAnswer(wire::Outcome::Busy, name + " -> busy (fault busy)");
    const bool takesPayload =
        op == wire::Op::Open || op == wire::Op::Send || op == wire::Op::Receive || op == wire::Op::Job;
    if (!takesPayload && !payload.empty()) return MakeAnswer(wire::Outcome::BadRequest, name + " with unexpected bytes");

    switch (op) {
    case wire::Op::DeviceId: {
        std::vector<std::uint8_t> id(printer.deviceId.begin(), printer.deviceId.end());
        // An empty device ID is still answered Ok with no bytes, unlike Status, which answers
        // Nothing under the same fault.
        if (fault == FaultKind::Empty) id.clear();
        if (fault == FaultKind::BadReply) id = RandomText(random, RandomLength(random));
        std::string log = "deviceid -> " + Bytes(id.size());
        return MakeAnswer(wire::Outcome::Ok, std::move(log), std::move(id));
    }
    case wire::Op::Channels: {
        std::vector<std::uint8_t> list = EncodeChannelList(printer.channels);
        if (fault == FaultKind::Empty) list.clear();
        if (fault == FaultKind::BadReply) list = RandomBytes(random, RandomLength(random));
        std::string log = "channels -> " + Bytes(list.size());
        return MakeAnswer(wire::Outcome::Ok, std::move(log), std::move(list));
    }
    case wire::Op::Open: {
        const std::optional<std::uint32_t> number = wire::ReadLe32(payload, 0);
        if (!number || payload.size() != 4) return MakeAnswer(wire::Outcome::BadRequest, "open without a channel number");
        const std::string what = "open " + HexNumber(*number, 1);
        // A refused open returns before the session is changed: the earlier channel stays bound
        // and its replies stay queued.
        if (FindChannel(printer, *number) == nullptr) return MakeAnswer(wire::Outcome::NoChannel, what + " -> not offered");
        session.channel = *number;
        // Replies from before the open are dropped, even when the same channel is opened again.
        session.replies.clear();
        return MakeAnswer(wire::Outcome::Ok, what + " -> ok");
    }
    case wire::Op::Status: return Status(printer, session, fault, random);
    case wire::Op::Send: return Send(printer, session, payload, fault, random);
    case wire::Op::Receive: return Receive(printer, session, payload, fault);
    case wire::Op::Close:
        // Closing needs no open channel; without one it is also answered Ok.
        session.channel.reset();
        session.replies.clear();
        return MakeAnswer(wire::Outcome::Ok, "close -> ok");
    case wire::Op::Job: {
        Answer answer = HandleJobRequest(printer, payload, fault);
        // A job request that was refused keeps its outcome and payload. One that succeeded has
        // already had its effect, and just the bytes handed back are replaced.
        if (fault == FaultKind::BadReply && answer.outcome == wire::Outcome::Ok) {
            answer.payload = RandomBytes(random, RandomLength(random));
            answer.log += " (fault badreply: " + Bytes(answer.payload.size()) + " of random)";
        }
        return answer;
    }
    }
    // Reached only by a code that IsKnownOp accepts but the switch has no case for.
    return MakeAnswer(wire::Outcome::BadRequest, "unknown request");
}

} // namespace vigsim::printer
