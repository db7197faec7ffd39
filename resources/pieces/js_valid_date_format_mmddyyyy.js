ov_date_formats.mmddyyyy = 'mm/dd/yyyy';
