// The form of the card limits application: the limits block alone.
#pragma once
#include "limitsblock.h"

class CKestrumForm : public orn::cards::CLimitsForm {
public:
    explicit CKestrumForm(orn::accountcert::CCertHost* host);
    int SaveToParams() override;

protected:
    void InitForm() override;

private:
    void InitInputParam();
};
