// The questionnaire form's answers: for every question (its hidden "titleid" input, the type in
// "value2") the ids of the ticked inputs of its group ("radio" or "chk" followed by its id), as
// the "answers" member of the submission object.
function getinputvalues() {
    var questions = document.getElementsByName("titleid");
    var answers = [];
    for (var i = 0; i < questions.length; i++) {
        var titleid = questions[i].value;
        var type = questions[i].getAttribute("value2");
        var group = document.getElementsByName((type == "2" ? "chk" : "radio") + titleid);
        var values = [];
        for (var j = 0; j < group.length; j++) {
            if (group[j].checked)
                values.push(group[j].value);
        }
        answers.push({"titleid": titleid, "type": type, "values": values});
    }
    return "\"answers\":" + JSON.stringify(answers);
}
